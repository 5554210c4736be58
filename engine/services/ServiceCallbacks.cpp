#include "engine/services/ServiceCallbacks.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <mutex>
#include <vector>

namespace veltrane {
namespace {

struct Pending {
    Handle target;
    std::function<void()> call;
};

struct CallbackState {
    std::mutex mutex;
    std::vector<Pending> queue;
};

CallbackState& state() {
    static CallbackState s;
    return s;
}

} // namespace

void ServiceCallbacks::install() {}

void ServiceCallbacks::post(Handle target, std::function<void()> call) {
    CallbackState& s = state();
    std::lock_guard lock(s.mutex);
    s.queue.push_back({target, std::move(call)});
}

void ServiceCallbacks::deliver() {
    CallbackState& s = state();
    std::vector<Pending> due;
    {
        std::lock_guard lock(s.mutex);
        due.swap(s.queue);
    }
    for (Pending& p : due) {
        if (p.target && !ObjectRegistry::lookup(p.target)) continue;
        try {
            if (p.call) p.call();
        } catch (...) {
            Log::line("services: a call-back failed and was skipped");
        }
    }
}

size_t ServiceCallbacks::pending() {
    std::lock_guard lock(state().mutex);
    return state().queue.size();
}

void ServiceCallbacks::clear() {
    std::lock_guard lock(state().mutex);
    state().queue.clear();
}

} // namespace veltrane
