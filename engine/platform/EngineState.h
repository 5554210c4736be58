#pragma once
// The engine's process-wide service state, put back to what a newly started process has: no
// adverts or recorded advert calls, analytics events, recorded links, shares, indicators,
// callbacks, touches or keys pending, the reference display, no quit request. The runtime's own
// reset (scenes, time) is separate.
#include <filesystem>

namespace veltrane {

// `data_dir` is where services keep their files (analytics); empty keeps them in memory only.
void reset_engine_services(const std::filesystem::path& data_dir);

} // namespace veltrane
