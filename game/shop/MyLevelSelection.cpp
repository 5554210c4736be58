#include "game/shop/MyLevelSelection.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void MyLevelSelection::describe(TypeBuilder<MyLevelSelection>& t) {
    t.static_field("game_mode_number", &MyLevelSelection::game_mode_number);
}

void MyLevelSelection::awake() { instance = this; }

VELTRANE_REGISTER(MyLevelSelection)

} // namespace veltrane
