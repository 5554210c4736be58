#pragma once
// What every fuzz target shares: the engine context, the game's content folder (templates placed by
// name come from it), a silent log, and the input as text.
#include "app/session/GameContent.h"
#include "engine/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/data/ContentFolder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veltrane::fuzz {

inline void once() {
    static const bool ready = [] {
        static EngineContext engine; // for the whole run
        Log::set_echo(false);
        std::string error;
        return use_game_content(error);
    }();
    (void)ready;
}

inline std::string_view as_text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace veltrane::fuzz
