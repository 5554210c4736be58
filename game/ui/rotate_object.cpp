/*
 * Turns a model slowly by itself and lets the player turn it by dragging across it. The idle turn
 * runs only while both follow_camera flags are off, but drags are applied either way.
 */
#include "game/ui/rotate_object.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/weapon/follow_camera.h"

namespace veltrane {

void rotate_object::describe(TypeBuilder<rotate_object>& t) {
    t.field("rotSpeed", &rotate_object::rotSpeed);
}

float rotate_object::drag_across() const {
    float moved = 0;
    const auto cameras = Camera::all_cameras();
    for (const Touch& touch : Input::touches()) {
        // Only touches that moved sideways are tested; several fingers on the model add up.
        if (touch.phase != TouchPhase::Moved || touch.reference_delta.x == 0) continue;
        // The camera drawn last that shows the model is the one the player sees it through.
        for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
            if (!(*it)->draws_layer(object().layer)) continue;
            const Ray ray = (*it)->screen_point_to_ray(touch.position);
            const auto hit = Physics::raycast(ray.origin, ray.direction, (*it)->far_clip_plane);
            // The drag counts only if the ray meets this object, not another one in its path.
            if (hit && hit->object.get() == &object())
                moved += touch.reference_delta.x / pixels_per_drag_unit;
            // The search ends at the first camera that draws the layer, even on a miss.
            break;
        }
    }
    return moved;
}

void rotate_object::update() {
    if (!follow_camera::temp && !follow_camera::rot_gun)
        transform().rotate(vec3_up, turn_speed * Time::delta_time, Space::Self);
    // Drag distance is already per frame, so it is not scaled by delta time as the idle turn is.
    if (const float moved = drag_across(); moved != 0)
        transform().rotate(vec3_up, -moved * rotSpeed, Space::World);
}

VELTRANE_REGISTER(rotate_object)

} // namespace veltrane
