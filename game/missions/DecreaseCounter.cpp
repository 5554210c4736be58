#include "game/missions/DecreaseCounter.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void DecreaseCounter::describe(TypeBuilder<DecreaseCounter>& t) {
    t.static_field("score_complete_check", &DecreaseCounter::score_complete_check);
}

void DecreaseCounter::awake() { instance = this; }

VELTRANE_REGISTER(DecreaseCounter)

} // namespace veltrane
