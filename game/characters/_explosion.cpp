#include "game/characters/_explosion.h"

#include "engine/core/TypeBuilder.h"
#include "game/characters/DamageManager.h"

namespace veltrane {

void _explosion::describe(TypeBuilder<_explosion>& t) {
    t.field("parts", &_explosion::parts)
        .field("ExplosionForce", &_explosion::ExplosionForce)
        .field("ChunksRotation", &_explosion::ChunksRotation)
        .field("fire_particles", &_explosion::fire_particles)
        .op("destroy", &_explosion::destroy)
        .op("destroy_failed", &_explosion::destroy_failed)
        .op("end_mission", &_explosion::end_mission);
}

void _explosion::blow_apart() {
    if (fire_particles) fire_particles->set_active(true);
}

void _explosion::destroy() {
    blow_apart();
    invoke("end_mission", 2);
}

void _explosion::destroy_failed() {
    blow_apart();
}

void _explosion::end_mission() {
    if (auto* record = get_component<DamageManager>()) record->hp -= 100;
}

VELTRANE_REGISTER(_explosion)

} // namespace veltrane
