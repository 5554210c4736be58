/*
 * Checks F5 every frame and asks the display for whichever of the two modes it is not in.
 */
#include "game/menus/FullScreenOption.h"

#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"

namespace veltrane {

void FullScreenOption::describe(TypeBuilder<FullScreenOption>&) {}

void FullScreenOption::update() {
    // Reacts to the press, not the hold, so keeping F5 down does not flip the mode every frame.
    if (!Input::get_key_down(Key::F5)) return;
    if (Display::fullscreen())
        Display::request_window(window_width, window_height);
    else
        Display::request_fullscreen(true);
}

VELTRANE_REGISTER(FullScreenOption)

} // namespace veltrane
