/*
 * Polls the enemy count each frame once armed and makes the level run when it stands at three.
 */
#include "game/levels/Level24Work.h"

#include "engine/core/TypeBuilder.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/mission_initial_work.h"

namespace veltrane {

void Level24Work::describe(TypeBuilder<Level24Work>& t) {
    using L = Level24Work;
    t.field("Cap", &L::Cap)
        .field("Green", &L::Green)
        .field("Grey", &L::Grey)
        .field("Red", &L::Red)
        .field("PathForCap", &L::PathForCap)
        .field("PathForGreen", &L::PathForGreen)
        .field("PathForGrey", &L::PathForGrey)
        .field("PathForRed", &L::PathForRed)
        .field("flag", &L::flag)
        .op("SetFlag", &L::SetFlag);
}

void Level24Work::start() {
    // A count that reaches 3 before arming is not lost: if it still stands at 3 when SetFlag runs,
    // the next update fires.
    invoke("SetFlag", 2);
}

void Level24Work::SetFlag() {
    flag = true;
}

void Level24Work::update() {
    const EnemyCounter* counter = EnemyCounter::instance.get();
    if (!flag || !counter || counter->TotalEnemies != 3) return;
    // Disarmed first, because the count can stay at 3 for many frames.
    flag = false;
    if (mission_initial_work* level = mission_initial_work::instance.get()) level->run_fun();
}

VELTRANE_REGISTER(Level24Work)

} // namespace veltrane
