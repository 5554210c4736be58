/*
 * Forwards the folder to the data loader when the loader's header is present, and otherwise does
 * nothing.
 */
#include "app/headless/FoundationBridge.h"

#if __has_include("engine/data/ContentFolder.h")
#define VELTRANE_HAS_CONTENT 1
#include "engine/data/ContentFolder.h"
#endif

namespace veltrane {

void FoundationBridge::use_content_folder([[maybe_unused]] const std::filesystem::path& dir) {
#ifdef VELTRANE_HAS_CONTENT
    veltrane::use_content_folder(dir);
#endif
}

} // namespace veltrane
