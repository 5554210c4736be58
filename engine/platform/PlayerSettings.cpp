#include "engine/platform/PlayerSettings.h"

#include <vector>

namespace veltrane {
namespace {

std::vector<std::function<void()>>& listeners() {
    static std::vector<std::function<void()>> l;
    return l;
}

} // namespace

PlayerSettings& PlayerSettings::current() {
    static PlayerSettings s;
    return s;
}

void PlayerSettings::changed() {
    // A listener may add another (the window's applier during start-up); index, not iterate.
    for (size_t i = 0; i < listeners().size(); ++i)
        listeners()[i]();
}

void PlayerSettings::add_listener(std::function<void()> fn) {
    listeners().push_back(std::move(fn));
}

void PlayerSettings::reset() {
    current() = PlayerSettings{};
    listeners().clear();
    listening_for_key = false;
}

} // namespace veltrane
