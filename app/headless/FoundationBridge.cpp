#include "app/headless/FoundationBridge.h"

#include "engine/core/Reflection.h"

#if __has_include("engine/data/ContentFolder.h")
#define VELTRANE_HAS_CONTENT 1
#include "engine/data/ContentFolder.h"
#endif

#if __has_include("game/state/ProcessValues.h")
#define VELTRANE_HAS_PROCESS_VALUES 1
#include "game/state/ProcessValues.h"
#endif

namespace veltrane {

void FoundationBridge::use_content_folder([[maybe_unused]] const std::filesystem::path& dir) {
#ifdef VELTRANE_HAS_CONTENT
    veltrane::use_content_folder(dir);
#endif
}

void FoundationBridge::reset_process_values() {
    TypeInfo::reset_all_statics();
#ifdef VELTRANE_HAS_PROCESS_VALUES
    veltrane::reset_process_values();
#endif
}

} // namespace veltrane
