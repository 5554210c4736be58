// settings/links.json: whatever is kept must pass the link opener's rules.
#include "game/services/Links.h"
#include "engine/platform/LinkOpener.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltrane;
    fuzz::once();
    std::string error;
    // A refused file must give a message. After an accepted one, the mail link may be empty, but
    // otherwise the opener must not refuse it, even with a question mark and a line break to
    // encode.
    if (Links::load_text(fuzz::as_text(data, size), "settings/links.json", error)) {
        const std::string mail = Links::mail_link("Subject?", "Body\nline");
        if (!mail.empty() && !LinkOpener::refusal(mail).empty()) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    // Loaded links outlive the call, so they are dropped before the next input.
    Links::reset();
    return 0;
}
