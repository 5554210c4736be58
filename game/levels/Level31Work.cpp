#include "game/levels/Level31Work.h"

#include "engine/core/TypeBuilder.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

void Level31Work::describe(TypeBuilder<Level31Work>& t) {
    t.op("deadline", &Level31Work::deadline).op("fail_late", &Level31Work::fail_late);
}

void Level31Work::start() {
    invoke("deadline", first_wait);
}

void Level31Work::deadline() {
    if (staging::no_decisive_shot()) invoke("fail_late", grace);
}

void Level31Work::fail_late() {
    // A shot that decided the mission in the grace period (or an innocent hit) has the word.
    if (!staging::no_decisive_shot()) return;
    if (GameStat* stat = mission::game_stat()) stat->FailFun2();
}

VELTRANE_REGISTER(Level31Work)

} // namespace veltrane
