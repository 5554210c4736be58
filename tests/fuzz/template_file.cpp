// Template files, as the library keeps them: refused with a message or kept, never a crash.
#include "engine/data/TemplateLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltrane;
    fuzz::once();
    std::string error;
    const SceneObject* t =
        TemplateLibrary::add_from_text("fuzz/input", fuzz::as_text(data, size), error);
    if (!t && error.empty()) __builtin_trap();
    Log::clear();
    return 0;
}
