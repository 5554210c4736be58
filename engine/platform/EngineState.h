#pragma once
// The engine's service state put back to what a newly started process has. The list lives in
// one place, the engine context (EngineContext::reset_services); this name stays for callers.
#include <filesystem>

namespace veltrane {

// `data_dir` is where services keep their files (analytics); empty keeps them in memory only.
void reset_engine_services(const std::filesystem::path& data_dir);

} // namespace veltrane
