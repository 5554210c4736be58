#pragma once
// The scene finishers the game gave, kept by the engine context (engine/EngineContext.h).
#include "engine/data/ContentFolder.h"

#include <vector>

namespace veltrane::detail {

struct SceneFinisherList {
    std::vector<SceneFinisher> list;
};

} // namespace veltrane::detail
