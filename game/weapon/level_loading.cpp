#include "game/weapon/level_loading.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_loading::describe(TypeBuilder<level_loading>& t) {
    t.static_field("failed", &level_loading::failed);
}

void level_loading::awake() { instance = this; }

VELTRANE_REGISTER(level_loading)

} // namespace veltrane
