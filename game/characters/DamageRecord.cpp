/*
 * Keeps a character's health and turns its loss into a death. A hit given with a body index calls
 * Dead() at once; after other hits or direct writes to `hp`, update() finds the loss. From there a
 * record with dead bodies goes to Dead() and one without goes to fall(). The test passes on each
 * frame while `hp` is 0 or less, so both must bear repeated calls.
 */
#include "game/characters/DamageRecord.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshAgent.h"

namespace veltrane {

void DamageRecord::describe(TypeBuilder<DamageRecord>& t) {
    t.field("deadbody", &DamageRecord::deadbody)
        .field("hp", &DamageRecord::hp)
        .field("Score", &DamageRecord::Score)
        .field("distancedamage", &DamageRecord::distancedamage)
        .field("flag", &DamageRecord::flag)
        .op("Dead", &DamageRecord::Dead)
        .op("AfterDead", &DamageRecord::AfterDead);
}

void DamageRecord::ApplyDamage(int damage, Vec3, float distance) {
    if (hp <= 0) return;
    hp -= damage;
    distancedamage = distance;
}

void DamageRecord::ApplyDamage(int damage, Vec3 velocity, float distance, int suffix) {
    // Checked before the damage, so that a hit on a dead record can't run Dead() again.
    if (hp <= 0) return;
    ApplyDamage(damage, velocity, distance);
    if (hp <= 0) Dead(suffix);
}

void DamageRecord::CopyTransformsRecurse(const SceneObject& source, SceneObject& destination) {
    destination.transform().set_position_and_rotation(source.transform().position(),
                                                      source.transform().rotation());
    for (const auto& child : destination.children())
        if (const SceneObject* match = source.find_child(child->name))
            CopyTransformsRecurse(*match, *child);
}

void DamageRecord::update() {
    if (hp <= 0) on_dead_frame();
}

void DamageRecord::on_dead_frame() {
    if (deadbody.empty()) {
        fall();
        return;
    }
    Dead(Random::range(0, static_cast<int>(deadbody.size())));
}

void DamageRecord::fall() {
    Animator* anim = get_component<Animator>();
    if (fallen_ || !anim || !anim->has_parameter("Die")) return;
    fallen_ = true;
    // patrol::fall() may have switched the animator off, and the pose needs it running.
    anim->set_enabled(true);
    anim->set_bool("Die", true);
    if (NavMeshAgent* agent = get_component<NavMeshAgent>()) agent->set_is_stopped(true);
}

SceneObject* DamageRecord::spawn_body(int suffix) {
    // There is no range check here: callers must test valid_body() first.
    const TemplateRef& body = deadbody[static_cast<size_t>(suffix)];
    if (!body) return nullptr;
    SceneObject* copy =
        Runtime::instantiate(*body.object, transform().position(), transform().rotation());
    // The copy was placed by its root only; this carries over the limbs.
    CopyTransformsRecurse(object(), *copy);
    return copy;
}

VELTRANE_REGISTER(DamageRecord)

} // namespace veltrane
