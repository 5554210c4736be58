/*
 * Polls the enemy count each frame once armed and sets off both the run and the panic when one
 * enemy is left.
 */
#include "game/levels/Level25Work.h"

#include "engine/core/TypeBuilder.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/mission_initial_work.h"

namespace veltrane {

void Level25Work::describe(TypeBuilder<Level25Work>& t) {
    using L = Level25Work;
    t.field("BodyGuard", &L::BodyGuard)
        .field("ManWithJacket", &L::ManWithJacket)
        .field("flag", &L::flag)
        .op("SetFlag", &L::SetFlag);
}

void Level25Work::start() {
    invoke("SetFlag", 2);
}

void Level25Work::SetFlag() {
    flag = true;
}

void Level25Work::update() {
    const EnemyCounter* counter = EnemyCounter::instance.get();
    // The order of tests matters: counter is checked for null before TotalEnemies is read. A
    // missing counter leaves the rule armed.
    if (!flag || !counter || counter->TotalEnemies != 1) return;
    flag = false;
    if (mission_initial_work* level = mission_initial_work::instance.get()) {
        level->run_fun();
        level->panic_fun();
    }
}

VELTRANE_REGISTER(Level25Work)

} // namespace veltrane
