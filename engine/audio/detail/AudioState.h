#pragma once
// What audio holds, kept by the engine context (engine/EngineContext.h). The backend is let go
// before the mixer, so a device stops calling back before what it plays from is gone.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentBackend.h"

#include <memory>

namespace veltrane::detail {

struct AudioState {
    AudioMixer mixer;
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentBackend>();
};

} // namespace veltrane::detail
