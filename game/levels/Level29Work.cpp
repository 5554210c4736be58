/*
 * Handles two pairs of gunmen, Blue with Black and BlackBald with White, and a boss who walks off.
 * update notices the first empty reference in a pair and schedules the partner's fire, with one
 * flag per pair so that it happens once. The shooting routines share PlayerHealth, and update
 * reports the player's death when it runs out. The boss walks on a timer and is told to walk again
 * when one enemy is left.
 */
#include "game/levels/Level29Work.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

void Level29Work::describe(TypeBuilder<Level29Work>& t) {
    using L = Level29Work;
    t.field("Boss", &L::Boss)
        .field("Blue", &L::Blue)
        .field("Black", &L::Black)
        .field("White", &L::White)
        .field("BlackBald", &L::BlackBald)
        .field("flag1", &L::flag1)
        .field("flag2", &L::flag2)
        .field("PlayerCube", &L::PlayerCube)
        .field("BlackMuzzle", &L::BlackMuzzle)
        .field("BlueMuzzle", &L::BlueMuzzle)
        .field("BlackBaldMuzzle", &L::BlackBaldMuzzle)
        .field("WhiteMuzzle", &L::WhiteMuzzle)
        .field("PlayerHealth", &L::PlayerHealth)
        .field("AllDeadFlag", &L::AllDeadFlag)
        .field("PlayerDeadFlag", &L::PlayerDeadFlag)
        .field("BlueGun1", &L::BlueGun1)
        .field("BlueGun2", &L::BlueGun2)
        .field("WhiteGun1", &L::WhiteGun1)
        .field("WhiteGun2", &L::WhiteGun2);
    t.op("SetFlag", &L::SetFlag)
        .op("BossWalk", &L::BossWalk)
        .op("BlueFire", &L::BlueFire)
        .op("BlackFire", &L::BlackFire)
        .op("WhiteFire", &L::WhiteFire)
        .op("BlackBaldFire", &L::BlackBaldFire);
}

void Level29Work::start() {
    invoke("BossWalk", boss_walk_delay);
    // Until SetFlag runs, a fallen gunman sets nothing off. He is still noticed afterwards, since
    // update tests the references and not the moment of the fall.
    invoke("SetFlag", arm_delay);
}

void Level29Work::SetFlag() {
    flag1 = flag2 = true;
}

void Level29Work::BossWalk() {
    if (Boss)
        if (auto* ai = Boss->get_component<Behaviour_AI>()) ai->walk_fun();
}

void Level29Work::update() {
    // The first of a pair to fall makes the other fire.
    if (flag1) {
        // Blue is tested first, so if both are gone in the same frame it is BlackFire that gets
        // scheduled.
        if (!Blue) {
            flag1 = false;
            invoke("BlackFire", fire_delay);
        } else if (!Black) {
            flag1 = false;
            invoke("BlueFire", fire_delay);
        }
    }
    if (flag2) {
        if (!BlackBald) {
            flag2 = false;
            invoke("WhiteFire", fire_delay);
        } else if (!White) {
            flag2 = false;
            invoke("BlackBaldFire", fire_delay);
        }
    }
    const EnemyCounter* counter = mission::enemy_counter();
    // This does not cancel the timer from start, so if the count drops early the boss gets
    // walk_fun now and again when the timer runs out.
    if (AllDeadFlag && counter && counter->TotalEnemies == 1) {
        AllDeadFlag = false;
        BossWalk();
    }
    if (PlayerHealth <= 0 && PlayerDeadFlag) {
        // Cleared before the report, because health stays at or below 0 on the following frames.
        PlayerDeadFlag = false;
        if (GameStat* stat = mission::game_stat()) stat->FailFun3();
    }
}

namespace {
void swap_guns(const Ref<SceneObject>& from, const Ref<SceneObject>& to) {
    mission::show(from, false);
    mission::show(to, true);
}
} // namespace

void Level29Work::BlueFire() {
    // Blue may have fallen during fire_delay, so he is checked again before his guns are swapped.
    if (!Blue) return;
    // Controller, animation and agent are each stopped separately; with one left on, he could go
    // on walking while he shoots.
    if (auto* ai = Blue->get_component<Behaviour_AI>()) ai->walk = false;
    staging::set_bool(Blue, "Walk", false);
    staging::enable_agent(Blue, false);
    swap_guns(BlueGun1, BlueGun2);
    // The routine gets the address of PlayerHealth, not a copy, so that its hits show up in the
    // check in update.
    start_routine("blue_shots", timed_shots(Blue, PlayerCube, BlueMuzzle, &PlayerHealth,
                                            shot_damage, shot_period));
}

void Level29Work::BlackFire() {
    // Black only starts shooting: unlike Blue he has no walk to stop and no guns to swap.
    start_routine("black_shots", timed_shots(Black, PlayerCube, BlackMuzzle, &PlayerHealth,
                                             shot_damage, shot_period));
}

void Level29Work::WhiteFire() {
    // Returning before the swap leaves the gun objects as they are when White is already down.
    if (!White) return;
    swap_guns(WhiteGun1, WhiteGun2);
    start_routine("white_shots", timed_shots(White, PlayerCube, WhiteMuzzle, &PlayerHealth,
                                             shot_damage, shot_period));
}

void Level29Work::BlackBaldFire() {
    start_routine("blackbald_shots", timed_shots(BlackBald, PlayerCube, BlackBaldMuzzle,
                                                 &PlayerHealth, shot_damage, shot_period));
}

VELTRANE_REGISTER(Level29Work)
VELTRANE_REGISTER(Level43Work)

} // namespace veltrane
