/*
 * Registers the device locally: the first call makes a token, later calls reuse it until reset(),
 * and each call-back is queued through ServiceCallbacks rather than run at once.
 */
#include "engine/services/PushMessaging.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceCallbacks.h"

#include <random>

namespace veltrane {
namespace {

struct PushState {
    bool registered = false;
    std::string token;
};

PushState& state() {
    static PushState s;
    return s;
}

} // namespace

bool PushMessaging::register_device(Handle target,
                                    std::function<void(const std::string&)> on_token) {
    PushState& s = state();
    ServiceCallbacks::install();
    if (s.token.empty()) {
        // Not the game's random generator: registering must not shift its sequence.
        std::random_device rd;
        static const char hex[] = "0123456789abcdef";
        // Each draw keeps its low four bits as one hex digit, so 32 digits carry 128 bits: 0x2A &
        // 15 is 10, giving 'a'.
        for (int i = 0; i < 32; ++i)
            s.token += hex[rd() & 15];
    }
    s.registered = true;
    Log::line("push: registered");
    if (on_token) ServiceCallbacks::post(target, [fn = std::move(on_token)] { fn(state().token); });
    return true;
}

bool PushMessaging::registered() {
    return state().registered;
}

void PushMessaging::reset() {
    state() = {};
}

} // namespace veltrane
