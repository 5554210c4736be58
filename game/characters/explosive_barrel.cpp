/*
 * Plays the burst, then takes hp from the damage records found in a sphere around the barrel.
 */
#include "game/characters/explosive_barrel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ExplosionEffect.h"
#include "game/characters/DamageManager.h"

namespace veltrane {

void explosive_barrel::describe(TypeBuilder<explosive_barrel>& t) {
    t.field("radius", &explosive_barrel::radius)
        .field("power", &explosive_barrel::power)
        .op("explode", &explosive_barrel::explode);
}

void explosive_barrel::explode() {
    if (auto* effect = get_component<ExplosionEffect>()) effect->play();
    // The loss is a flat 100 with no falloff by distance. Only the collider's own object is
    // searched, so a record on a parent is not reached.
    for (const Ref<Collider>& collider : Physics::overlap_sphere(transform().position(), radius))
        if (collider)
            if (auto* record = collider->object().get_component<DamageManager>()) record->hp -= 100;
}

VELTRANE_REGISTER(explosive_barrel)

} // namespace veltrane
