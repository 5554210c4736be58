// Mission files of content/missions, one at a time, as each mode's folder holds them.
#include "game/missions/MissionTable.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltrane;
    fuzz::once();
    // The length picks the mode, so the seeds stay whole files: some keys are allowed in
    // campaign files only.
    const int mode = static_cast<int>(size % 3);
    MissionEntry entry;
    entry.mode = mode;
    entry.file = "missions/fuzz.json";
    std::string error;
    if (!MissionTable::read_entry_text(fuzz::as_text(data, size), entry, error) && error.empty())
        __builtin_trap();
    return 0;
}
