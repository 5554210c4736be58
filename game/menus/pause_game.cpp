#include "game/menus/pause_game.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void pause_game::describe(TypeBuilder<pause_game>& t) {
    t.static_field("gun_up", &pause_game::gun_up);
}

void pause_game::awake() { instance = this; }

VELTRANE_REGISTER(pause_game)

} // namespace veltrane
