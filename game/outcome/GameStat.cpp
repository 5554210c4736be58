#include "game/outcome/GameStat.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void GameStat::describe(TypeBuilder<GameStat>& t) {
    t.static_field("skip_level_val", &GameStat::skip_level_val)
        .static_field("DummyStats", &GameStat::DummyStats);
}

void GameStat::awake() { instance = this; }

VELTRANE_REGISTER(GameStat)

} // namespace veltrane
