#include "game/weapon/FPS_Touch.h"

#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace veltrane {

void FPS_Touch::describe(TypeBuilder<FPS_Touch>& t) {
    t.field("fps_text", &FPS_Touch::fps_text);
}

void FPS_Touch::update() {
    if (fps_text && Input::touch_count() >= 3) fps_text->set_enabled(!fps_text->enabled());
}

VELTRANE_REGISTER(FPS_Touch)

} // namespace veltrane
