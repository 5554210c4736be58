// Animation controller files.
#include "engine/anim/AnimatorController.h"
#include "tests/fuzz/FuzzSupport.h"

// A refused input must come with a message. Returning nothing and leaving the error empty traps,
// which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltrane;
    fuzz::once();
    std::string error;
    auto c =
        AnimatorController::parse_text(fuzz::as_text(data, size), "animators/fuzz.json", error);
    if (!c && error.empty()) __builtin_trap();
    return 0;
}
