/*
 * Joins a subject and a body into one text, hands it to the SDL clipboard and keeps the result in
 * one function-local state that the accessors read. An empty text or a failed clipboard write
 * returns early and leaves the previous text, notice and count as they were.
 */
#include "engine/platform/Share.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>

namespace veltrane {
namespace {

struct ShareState {
    std::string last_text;
    // A deadline on the unscaled clock rather than a time remaining, so nothing has to count it
    // down.
    double notice_until = -1;
    int count = 0;
};

ShareState& state() {
    static ShareState s;
    return s;
}

} // namespace

bool Share::share_text(std::string_view subject, std::string_view body) {
    ShareState& s = state();
    std::string text(subject);
    if (!subject.empty() && !body.empty()) text += "\n";
    text += body;
    if (text.empty()) return false;
    // Only a window's video subsystem has a clipboard to write to.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) != 0) {
        Log::line("share: the clipboard could not be written");
        return false;
    }
    s.last_text = std::move(text);
    s.notice_until = Time::unscaled_time + notice_seconds;
    ++s.count;
    Log::line("share: text copied to the clipboard");
    return true;
}

const std::string& Share::last_text() {
    return state().last_text;
}

std::string Share::notice() {
    return Time::unscaled_time < state().notice_until ? notice_text : "";
}

int Share::share_count() {
    return state().count;
}

void Share::reset() {
    state() = {};
}

} // namespace veltrane
