#include "game/shop/MyLevelSelection.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/LoadingBarRoutine.h"

namespace veltrane {

void MyLevelSelection::describe(TypeBuilder<MyLevelSelection>& t) {
    t.static_field("game_mode_number", &MyLevelSelection::game_mode_number)
        .field("_loading_bar", &MyLevelSelection::_loading_bar)
        .field("_loading_percentage", &MyLevelSelection::_loading_percentage)
        .field("_scene_index", &MyLevelSelection::_scene_index)
        .op("_start_loading", &MyLevelSelection::_start_loading);
}

void MyLevelSelection::awake() { instance = this; }

void MyLevelSelection::_start_loading() {
    start_routine("_change_scene", LoadingBarRoutine::run(_scene_index, _loading_bar, _loading_percentage, {}));
}

VELTRANE_REGISTER(MyLevelSelection)

} // namespace veltrane
