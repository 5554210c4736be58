/*
 * Runs an escort in two stages, driven by timed calls and by the first guard's death. `start`
 * schedules the opening walk; `update` sees `enemy1` go and leads through `FirstCutScene`,
 * `PairWalkIn` and `PairStop`, while `cut_scene_over` sends the agent on. Both stages share
 * `Flag`: while it is true, `spotted` can still provoke the guards, and clearing it keeps their
 * shooter cycles from being started again.
 */
#include "game/levels/Level50Work.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

namespace {

// The marker is taken to be child 0, so the order of a character's children matters.
void show_first_child(const Ref<SceneObject>& character, bool shown) {
    if (character)
        if (SceneObject* child = character->child(0)) child->set_active(shown);
}

} // namespace

void Level50Work::describe(TypeBuilder<Level50Work>& t) {
    using L = Level50Work;
    t.field("enemy1", &L::enemy1)
        .field("enemy2", &L::enemy2)
        .field("enemy3", &L::enemy3)
        .field("enemy_bomb", &L::enemy_bomb);
    t.op("AgentSneak", &L::AgentSneak)
        .op("AgentCover", &L::AgentCover)
        .op("AgentRun", &L::AgentRun)
        .op("EnemyWalk", &L::EnemyWalk)
        .op("EnemyStop", &L::EnemyStop)
        .op("FirstCutScene", &L::FirstCutScene)
        .op("PairWalkIn", &L::PairWalkIn)
        .op("PairStop", &L::PairStop)
        .op("spotted", &L::spotted);
}

void Level50Work::awake() {
    instance = ref(this);
    EscortUnderFire::awake();
}

void Level50Work::start() {
    // The next guards and the bomb are marked only once the cut scene has shown them.
    show_first_child(enemy2, false);
    show_first_child(enemy3, false);
    show_first_child(enemy_bomb, false);
    EscortUnderFire::start();
    // The times count from `start`, not from one another: sneak at 1 s, guard walks at 2 s and
    // stops at 4 s, agent in cover at 6 s.
    invoke("AgentSneak", 1);
    invoke("AgentCover", 6);
    invoke("EnemyWalk", 2);
    invoke("EnemyStop", 4);
}

void Level50Work::AgentSneak() {
    if (Behaviour_AI* ai = ai_of(agent)) ai->crouch_sneak_fun();
}
void Level50Work::AgentCover() {
    if (Behaviour_AI* ai = ai_of(agent)) ai->cover_idle_180_fun();
}
void Level50Work::AgentRun() {
    if (Behaviour_AI* ai = ai_of(agent)) ai->run_fun();
}
void Level50Work::EnemyWalk() {
    if (Behaviour_AI* ai = ai_of(enemy1)) ai->walk_fun();
}
void Level50Work::EnemyStop() {
    if (Behaviour_AI* ai = ai_of(enemy1)) ai->idle_fun();
}

void Level50Work::spotted() {
    if (enemy1) {
        if (Behaviour_AI* ai = ai_of(enemy1)) ai->idle_fun();
        const EnemyCounter* counter = mission::enemy_counter();
        // With a guard already down the count is not 4, so `enemy1` merely stops and `Flag` stays
        // set for later.
        if (Flag && counter && counter->TotalEnemies == 4) {
            Flag = false;
            take_aim(*enemy1, true);
            start_shooter_cycle(0, enemy1, ref(Runtime::find("Enemy Gun1")), 1, 1);
        }
        return;
    }
    // Reached once `enemy1` is gone. The pair is told to stop at every call, but aims and fires
    // just when `Flag` is found set.
    for (const Ref<SceneObject>* guard : {&enemy2, &enemy3})
        if (Behaviour_AI* ai = ai_of(*guard)) ai->idle_fun();
    if (!Flag) return;
    Flag = false;
    if (enemy2) {
        take_aim(*enemy2, false);
        start_shooter_cycle(1, enemy2, ref(Runtime::find("Enemy Gun2")), 1, 1);
    }
    if (enemy3) {
        take_aim(*enemy3, false);
        start_shooter_cycle(2, enemy3, ref(Runtime::find("Enemy Gun3")), 1, 1);
    }
}

void Level50Work::update() {
    // A reference to a removed guard tests false, which is how his death is noticed; `Flag1` keeps
    // this from repeating each frame.
    if (Flag1 && !enemy1) {
        Flag1 = false;
        AgentRun();
        for (const Ref<SceneObject>* guard : {&enemy2, &enemy3})
            if (Behaviour_AI* ai = ai_of(*guard)) ai->can_shoot = true;
        invoke("FirstCutScene", 1);
    }
    // Only the first guard's fire hurts: the pair after the cut scene never drains.
    if (!Flag && enemy1) drain(PlayerHealth, PlayerDeadFlag, alphacolor, true);
    report_death();
}

void Level50Work::FirstCutScene() {
    AgentCover();
    start_cut_scene("clear the way for out Agent", "two more enemies are blocking the way");
    zoom_out();
    invoke("PairWalkIn", 2);
}

void Level50Work::PairWalkIn() {
    for (const Ref<SceneObject>* guard : {&enemy2, &enemy3})
        if (Behaviour_AI* ai = ai_of(*guard)) ai->walk_fun();
    // The pair thus stops 8 s after the cut scene began: 2 s before walking and 6 s of walking.
    invoke("PairStop", 6);
}

void Level50Work::PairStop() {
    for (const Ref<SceneObject>* guard : {&enemy2, &enemy3})
        if (Behaviour_AI* ai = ai_of(*guard)) ai->idle_fun();
    show_first_child(enemy2, true);
    show_first_child(enemy3, true);
    show_first_child(enemy_bomb, true);
}

void Level50Work::cut_scene_over() {
    // Rearms `spotted` for the pair, since the first guard may already have used `Flag` up.
    Flag = true;
    invoke("AgentRun", 1);
    invoke("AgentCover", 9);
}

VELTRANE_REGISTER(Level50Work)

} // namespace veltrane
