#include "game/menus/MainMenu.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void MainMenu::describe(TypeBuilder<MainMenu>& t) {
    t.static_field("num_coin_add", &MainMenu::num_coin_add)
        .static_field("c_val", &MainMenu::c_val);
}

void MainMenu::awake() { instance = this; }

VELTRANE_REGISTER(MainMenu)

} // namespace veltrane
