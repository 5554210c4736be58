/*
 * Breaks a vehicle into flying parts, with or without damage to follow. Both destroy and
 * destroy_failed go through blow_apart; only destroy schedules end_mission, which lowers the hp.
 */
#include "game/characters/_explosion.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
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
    // The agent goes first so that navigation stops steering the wreck.
    if (auto* agent = get_component<NavMeshAgent>()) agent->set_enabled(false);
    if (fire_particles) fire_particles->set_active(true);
    for (const Ref<SceneObject>& part : parts) {
        if (!part) continue;
        // Done before the body check, so a part without a rigid body still loses its capsule.
        if (auto* capsule = part->get_component<CapsuleCollider>()) capsule->set_enabled(false);
        auto* body = part->get_component<Rigidbody>();
        if (!body) continue;
        // Must come before the pushes, since a kinematic body does not respond to forces.
        body->make_dynamic();
        const Transform& t = part->transform();
        body->add_force(-ExplosionForce * t.forward());
        // Each axis draws its own factor: with ChunksRotation 20 the torque lies between -100 and
        // 100, so parts tumble differently.
        body->add_torque(-ChunksRotation * Random::range(-5.0f, 5.0f) * t.forward());
        body->add_torque(-ChunksRotation * Random::range(-5.0f, 5.0f) * t.right());
    }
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
