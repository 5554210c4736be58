/*
 * Moves the camera toward one of two goals, chosen on each frame by the Zooming flag of the rifle
 * that start() picked from the stored selection.
 */
#include "game/weapon/CameraZoominEffect.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"

namespace veltrane {

void CameraZoominEffect::describe(TypeBuilder<CameraZoominEffect>& t) {
    t.field("MyGuns", &CameraZoominEffect::MyGuns)
        .field("Gun", &CameraZoominEffect::Gun)
        .field("Scope_of_gun_point", &CameraZoominEffect::Scope_of_gun_point)
        .field("gun_back_position", &CameraZoominEffect::gun_back_position)
        .field("MyScope", &CameraZoominEffect::MyScope)
        .op("find_scope_point", &CameraZoominEffect::find_scope_point);
}

void CameraZoominEffect::start() {
    // An index without a rifle object leaves Gun as it was; while Gun is empty, update() does
    // nothing.
    if (const Ref<SceneObject>* rifle = mission::at(MyGuns, Prefs::get_int(keys::gun));
        rifle && *rifle)
        Gun = ref((*rifle)->get_component<veltrane::Gun>());
    invoke("find_scope_point", 0.1f);
}

void CameraZoominEffect::find_scope_point() {
    Scope_of_gun_point = ref(Runtime::find_with_tag("Scope_of_gun_point"));
}

void CameraZoominEffect::update() {
    if (!Gun) return;
    const bool zoomed = Gun->Zooming;
    const Ref<SceneObject>& goal = zoomed ? Scope_of_gun_point : gun_back_position;
    // Until find_scope_point() has run, the scope goal may be empty, and the camera then holds its
    // place.
    if (!goal) return;
    const float speed = zoomed ? 1.5f : 1.0f;
    // A constant speed, not an easing: 0.3 units away while zoomed takes 0.2 s.
    transform().set_position(move_towards(transform().position(), goal->transform().position(),
                                          speed * Time::delta_time));
}

VELTRANE_REGISTER(CameraZoominEffect)

} // namespace veltrane
