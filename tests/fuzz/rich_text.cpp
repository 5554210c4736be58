// Colour mark-up and the typewriter that types it out: any text, however broken its tags.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/ui/Typewriter.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltrane;
    fuzz::once();
    const std::string_view text = fuzz::as_text(data, size);
    for (const TextRun& run : parse_rich_text(text, {1, 1, 1, 1}))
        if (run.text.empty()) __builtin_trap();

    // One frame per typed character at most; long inputs add nothing the first part does not.
    const std::string_view typed = text.substr(0, 512);
    Runtime::reset();
    Runtime::create_scene("Fuzz");
    Text* t = Runtime::create_object("Line")->add_component<Text>();
    t->text = std::string(typed);
    t->start_routine("typewriter", typewriter(ref(t), 0.0f));
    for (size_t i = 0; i <= typed.size() + 2; ++i)
        Runtime::frame(1.0f / 60.0f);
    (void)t->visible_text();
    Runtime::reset();
    return 0;
}
