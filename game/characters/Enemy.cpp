/*
 * Runs an armed patrol character whose behaviour turns on `FollowPlayer` and `dead_`. start()
 * sends it along its points, and trigger volumes lead to the shared patrol halt. AlertEnemy()
 * fires at once and sets `FollowPlayer`, after which update() chooses between standing to fire and
 * closing in. Death goes through EnemyHit(), which update() and on_disable() call when the damage
 * record has run out.
 */
#include "game/characters/Enemy.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/Billboard.h"
#include "game/characters/DamageRecord.h"
#include "game/characters/PatrolSteps.h"

namespace veltrane {

void Enemy::describe(TypeBuilder<Enemy>& t) {
    t.field("OwnFirePoint", &Enemy::OwnFirePoint)
        .field("Bullet", &Enemy::Bullet)
        .field("EnemyAnim", &Enemy::EnemyAnim)
        .field("WalkingPoint", &Enemy::WalkingPoint)
        .field("naveagent", &Enemy::naveagent)
        .field("currentwalkpoint", &Enemy::currentwalkpoint)
        .field("game", &Enemy::game)
        .field("Player", &Enemy::Player)
        .field("FollowPlayer", &Enemy::FollowPlayer)
        .field("EnemyDie", &Enemy::EnemyDie)
        .field("Shoot", &Enemy::Shoot);
    t.op("AlertEnemy", &Enemy::AlertEnemy)
        .op("EnemyHit", &Enemy::EnemyHit)
        .op("FireBullet", &Enemy::FireBullet)
        .op("PlayerDied", &Enemy::PlayerDied);
}

namespace {

// The timed elimination controller is found by its class name, so patrols also run in scenes
// (and builds) without it.
Behaviour* find_timed_controller() {
    const TypeInfo* type = TypeInfo::find("GamePlay");
    Scene* scene = Runtime::active_scene();
    if (!type || !scene) return nullptr;
    Behaviour* found = nullptr;
    scene->visit([&](SceneObject& o) {
        // visit() goes on after a match, so `!found` keeps the first active controller.
        if (!found && o.active_in_hierarchy()) found = o.get_component(*type);
    });
    return found;
}

} // namespace

void Enemy::start() {
    patrol::set_off(*this);
    // The tag is virtual, which is how Enemy_2 gets another target from the same code.
    Player = ref(Runtime::find_with_tag(chase_tag()));
    if (Behaviour* timed = find_timed_controller()) game = ref(timed);
}

void Enemy::on_trigger_enter(Collider& other) {
    if (dead_ || other.object().tag != "WalkPoint") return;
    start_routine("stop_and_move", patrol::stop_and_move(*this));
}

bool Enemy::in_state(const char* state) const {
    return EnemyAnim && EnemyAnim->current_state_name() == state;
}

void Enemy::update() {
    // The rifle only lowers the damage record; the enemy notices its own death here.
    if (!dead_)
        if (const auto* record = get_component<DamageRecord>(); record && record->hp <= 0) {
            // EnemyHit() sets `dead_`, so neither a later frame nor on_disable() reports this
            // death a second time.
            EnemyHit();
            return;
        }
    if (!FollowPlayer || dead_) return;
    Animator* anim = EnemyAnim.get();
    NavMeshAgent* agent = naveagent.get();
    patrol::param(anim, "Walk", false);
    patrol::param(anim, "Fire", true);
    if (!Player) return;
    const Vec3 target = Player->transform().position();
    // At 119 units it stops and fires; exactly 120 already counts as too far, and it gives chase
    // at speed 4.
    if (glm::distance(target, transform().position()) < 120) {
        if (!in_state("Fire")) {
            if (agent) agent->speed = 0;
            patrol::param(anim, "Fire", true);
        }
    } else if (!in_state("Run")) {
        // Undoes the `Fire` set above before the distance was known.
        patrol::param(anim, "Fire", false);
        if (agent) {
            agent->speed = 4;
            if (!agent->enabled()) agent->set_enabled(true);
            agent->set_destination(target);
        }
    }
}

void Enemy::on_disable() {
    // A damage record that hides its character at death takes the frame step away with it.
    if (!dead_)
        if (const auto* record = get_component<DamageRecord>(); record && record->hp <= 0)
            EnemyHit();
}

void Enemy::face(const SceneObject* target) {
    if (target) transform().look_at(target->transform().position());
}

void Enemy::AlertEnemy() {
    if (dead_) return;
    // A patrol halt may have switched the agent off, and the chase needs it.
    patrol::agent_on(naveagent.get(), true);
    face(Runtime::find_with_tag("Player"));
    FireBullet();
    // Patrol points entered from now on no longer halt it, because stop_and_move() returns at once
    // while this is set.
    FollowPlayer = true;
}

float Enemy::aim_offset(float r) {
    if (r < 0.5f) return 0;
    return r < 0.65f ? 1.0f : -2.0f;
}

void Enemy::FireBullet() {
    face(Runtime::find_with_tag("Player"));
    const float r = Random::value();
    if (Bullet && OwnFirePoint) {
        const Transform& muzzle = OwnFirePoint->transform();
        SceneObject* shot =
            Runtime::instantiate(*Bullet.object, muzzle.position(), muzzle.rotation());
        // Without a `Hit` object the shot keeps the muzzle's rotation.
        if (const SceneObject* hit = Runtime::find_with_tag("Hit")) {
            const float o = aim_offset(r);
            // A draw of 0.8 gives an offset of -2, so a `Hit` object at (10, 1, 20) is aimed at as
            // (8, 1, 18); the height stays the same.
            const Vec3 aim = hit->transform().position() + Vec3(o, 0, o);
            face(hit);
            if (shot) shot->transform().look_at(aim);
        }
    }
    patrol::play(object(), Shoot, 0.5f);
}

void Enemy::EnemyHit() {
    if (dead_) return;
    dead_ = true;
    patrol::fall(*this);
    // Comes after the `dead_` check, so the controller is told of this enemy's death once.
    if (game) Runtime::call(*game, "enemyLeft");
    for (const auto& child : object().children())
        if (auto* marker = child->get_component_in_children<Billboard>(true)) {
            marker->object().set_active(false);
            // Only the first marker found is hidden.
            break;
        }
}

void Enemy::PlayerDied() {
    patrol::stand_down(*this);
}

VELTRANE_REGISTER(Enemy)

} // namespace veltrane
