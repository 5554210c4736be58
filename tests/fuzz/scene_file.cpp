// Scene files: any text is refused with a message or read into a scene, never a crash.
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltrane;
    fuzz::once();
    Scene scene("Fuzz", -1);
    std::string error;
    if (!read_scene_json(fuzz::as_text(data, size), "scenes/Fuzz.json", scene, error) &&
        error.empty())
        __builtin_trap();
    Log::clear();
    return 0;
}
