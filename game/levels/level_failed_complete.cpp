#include "game/levels/level_failed_complete.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void level_failed_complete::describe(TypeBuilder<level_failed_complete>& t) {
    t.static_field("gun_scope", &level_failed_complete::gun_scope);
}

void level_failed_complete::awake() { instance = this; }

VELTRANE_REGISTER(level_failed_complete)

} // namespace veltrane
