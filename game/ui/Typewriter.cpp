#include "game/ui/Typewriter.h"

#include "engine/ui/Text.h"

#include <string>

namespace veltrane {

namespace {

// Bytes of the UTF-8 character starting with `lead`.
size_t char_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

} // namespace

Routine typewriter(Ref<Text> element, float wait) {
    if (!element) co_return;
    const std::string full = element->text;
    element->text.clear();
    size_t i = 0;
    while (i < full.size()) {
        if (full[i] != '<') {
            const size_t n = char_length(static_cast<unsigned char>(full[i]));
            if (element) element->text += full.substr(i, n);
            co_await wait_seconds(wait);
            i += n;
            continue;
        }
        if (i + 1 >= full.size() || full[i + 1] != 'c') {
            co_await wait_seconds(wait);
            ++i;
            continue;
        }
        // A tag too short to hold its seven colour characters is no tag: typed as it stands.
        if (i + 14 > full.size()) {
            if (element) element->text += '<';
            co_await wait_seconds(wait);
            ++i;
            continue;
        }
        // "<color=" + seven colour characters + ">": 15 characters before the run.
        const std::string colour = full.substr(i + 7, 7);
        const size_t run_start = std::min(full.size(), i + 15);
        const size_t close = full.find('<', run_start);
        if (close == std::string::npos) {
            co_await wait_seconds(wait);
            i += 16;
            continue;
        }
        const std::string run = full.substr(run_start, close - run_start);
        i = close + 7; // the last character of "</color>"
        for (size_t k = 0; k < run.size();) {
            const size_t n = char_length(static_cast<unsigned char>(run[k]));
            if (element) element->text += "<color=" + colour + ">" + run.substr(k, n) + "</color>";
            co_await wait_seconds(wait);
            k += n;
        }
        co_await wait_seconds(wait);
        ++i;
    }
}

} // namespace veltrane
