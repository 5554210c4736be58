/*
 * Forwards the reset to the engine context, which does the work.
 */
#include "engine/platform/EngineState.h"

#include "engine/EngineContext.h"

namespace veltrane {

void reset_engine_services(const std::filesystem::path& data_dir) {
    EngineContext::reset_services(data_dir);
}

} // namespace veltrane
