/*
 * Creates a separate effect object at the point of a hit, turns it to the surface and schedules
 * its removal. The struck object is examined just to decide whether the dust also gets sparks.
 */
#include "game/weapon/ImpactMarks.h"

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/render/BloodEffect.h"
#include "engine/render/ImpactEffect.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace veltrane {

namespace {

bool is_metal(const SceneObject& struck) {
    if (struck.layer == layer_from_name("Vehicle") || struck.tag == "car_part" ||
        struck.tag == "heli")
        return true;
    // The nearest renderer decides, starting at the struck object and climbing its parents; a
    // metal parent above a non-metal renderer does not count.
    for (const SceneObject* o = &struck; o; o = o->parent())
        if (const auto* look = o->get_component<MeshRenderer>())
            return look->material == SurfaceMaterial::Metal;
    return false;
}

} // namespace

SceneObject* leave_impact_mark(const ShotHit& hit, bool on_character) {
    if (!hit.object || !Runtime::active_scene()) return nullptr;
    SceneObject* mark = Runtime::create_object(on_character ? "Blood Mark" : "Impact Mark");
    // A missing or near-zero normal cannot be normalized, so straight up stands in for it.
    const Vec3 normal = glm::length(hit.normal) > 0.5f ? glm::normalize(hit.normal) : Vec3(0, 1, 0);
    mark->transform().set_position(hit.point + normal * 0.02f);
    // A look rotation needs an up vector that is not parallel to its direction: for a floor normal
    // of (0, 1, 0) the z axis is used.
    const Vec3 up = std::abs(normal.y) > 0.95f ? Vec3(0, 0, 1) : vec3_up;
    mark->transform().set_rotation(quat_look_rotation(normal, up));
    Effect* effect = nullptr;
    if (on_character) {
        effect = mark->add_component<BloodEffect>();
    } else {
        auto* dust = mark->add_component<ImpactEffect>();
        dust->sparks = is_metal(*hit.object);
        effect = dust;
    }
    effect->play();
    Runtime::destroy(mark, effect->duration + 0.1f);
    return mark;
}

} // namespace veltrane
