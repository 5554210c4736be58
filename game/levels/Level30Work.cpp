/*
 * Sends a group of characters running in three timed waves once the enemy count is low enough, and
 * halts them when the count reaches zero. SetFlag arms two one-shot flags a second after the
 * start; update polls the counter and spends one flag on scheduling first_wave, the other on
 * halt_all. Each wave schedules the next, so the sequence carries itself on after the first. The
 * strings given to invoke match the operation names registered in describe, and the two have to be
 * kept in step.
 */
#include "game/levels/Level30Work.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_initial_work.h"

namespace veltrane {

void Level30Work::describe(TypeBuilder<Level30Work>& t) {
    using L = Level30Work;
    t.field("WhiteAssasin1", &L::WhiteAssasin1)
        .field("WhiteAssasin2", &L::WhiteAssasin2)
        .field("BlackAssasin1", &L::BlackAssasin1)
        .field("BlackAssasin2", &L::BlackAssasin2)
        .field("dummy", &L::dummy)
        .field("dummy2", &L::dummy2)
        .field("flag", &L::flag)
        .field("death_flag", &L::death_flag)
        .field("WhiteAssasin3", &L::WhiteAssasin3)
        .field("WhiteAssasin4", &L::WhiteAssasin4)
        .field("WhiteAssasin5", &L::WhiteAssasin5)
        .field("BlackAssasin3", &L::BlackAssasin3)
        .field("BlackAssasin4", &L::BlackAssasin4)
        .field("BlackAssasin5", &L::BlackAssasin5)
        .op("SetFlag", &L::SetFlag)
        .op("first_wave", &L::first_wave)
        .op("second_wave", &L::second_wave)
        .op("third_wave", &L::third_wave)
        .op("halt_all", &L::halt_all);
}

void Level30Work::start() {
    invoke("SetFlag", 1);
}

void Level30Work::SetFlag() {
    flag = true;
    death_flag = true;
}

void Level30Work::update() {
    const EnemyCounter* counter = mission::enemy_counter();
    if (!counter) return;
    // Read every frame, so a count that dropped before arming still fires once armed.
    if (flag && counter->TotalEnemies <= bolt_at()) {
        // Cleared before scheduling, because the count stays at or under the threshold on later
        // frames and would queue the wave again each time.
        flag = false;
        invoke("first_wave", 1);
    }
    if (death_flag && counter->TotalEnemies <= 0) {
        death_flag = false;
        invoke("halt_all", 0.1f);
    }
}

void Level30Work::run(const Ref<SceneObject>& inmate) {
    // The fallen stay down: only one still standing breaks into a run.
    if (!inmate || !mission_initial_work::is_alive(*inmate)) return;
    if (auto* ai = inmate->get_component<Behaviour_AI>()) ai->run_fun();
}

// Counted from the frame that spends the flag, the waves start at 1 s, 3 s (1 + 2) and 8 s (3 +
// 5).
void Level30Work::first_wave() {
    for (const Ref<SceneObject>* o :
         {&WhiteAssasin1, &WhiteAssasin2, &BlackAssasin1, &BlackAssasin2})
        run(*o);
    invoke("second_wave", 2);
}

void Level30Work::second_wave() {
    for (const Ref<SceneObject>* o : {&WhiteAssasin3, &WhiteAssasin4, &WhiteAssasin5})
        run(*o);
    invoke("third_wave", 5);
}

void Level30Work::third_wave() {
    for (const Ref<SceneObject>* o : {&BlackAssasin3, &BlackAssasin4, &BlackAssasin5})
        run(*o);
}

// Unlike run, this does not ask who is alive: any of the ten that exists and has a controller is
// told to halt.
void Level30Work::halt_all() {
    for (const Ref<SceneObject>* o :
         {&WhiteAssasin1, &WhiteAssasin2, &BlackAssasin1, &BlackAssasin2, &WhiteAssasin3,
          &WhiteAssasin4, &WhiteAssasin5, &BlackAssasin3, &BlackAssasin4, &BlackAssasin5})
        if (*o)
            if (auto* ai = (*o)->get_component<Behaviour_AI>()) ai->halt_every_one();
}

VELTRANE_REGISTER(Level30Work)

} // namespace veltrane
