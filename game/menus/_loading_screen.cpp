/*
 * Starts the loading-bar routine for the scene index and widgets set on this component, once
 * `_start_loading` is called.
 */
#include "game/menus/_loading_screen.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/LoadingBarRoutine.h"

namespace veltrane {

void _loading_screen::describe(TypeBuilder<_loading_screen>& t) {
    t.field("_scene_index", &_loading_screen::_scene_index)
        .field("_loading_bar", &_loading_screen::_loading_bar)
        .field("_loading_percentage", &_loading_screen::_loading_percentage)
        .op("_start_loading", &_loading_screen::_start_loading);
}

void _loading_screen::awake() {
    // A later screen takes over `instance` when it awakes, so the reference follows the newest
    // one.
    instance = ref(this);
}

void _loading_screen::_start_loading() {
    LoadingBarRoutine::Style style;
    style.hold_switch = true;
    // The routine gets the index and both widget references as arguments.
    start_routine("_change_scene",
                  LoadingBarRoutine::run(_scene_index, _loading_bar, _loading_percentage, style));
}

VELTRANE_REGISTER(_loading_screen)

} // namespace veltrane
