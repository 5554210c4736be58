/*
 * Holds calls in a mutex-guarded queue owned by the engine context, filled by post() and emptied
 * by deliver() in posting order. Without a context post() breaks its precondition, while the other
 * queue functions quietly do nothing or return zero.
 */
#include "engine/services/ServiceCallbacks.h"

#include "engine/core/ContextSlot.h"
#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace veltrane {
namespace {

using detail::ServiceCallbackQueue;
using Pending = ServiceCallbackQueue::Pending;

// Null once the context is gone: nothing is left to deliver then.
ServiceCallbackQueue* queue() {
    return detail::ContextSlot<ServiceCallbackQueue>::get();
}

} // namespace

void ServiceCallbacks::install() {}

void ServiceCallbacks::post(Handle target, std::function<void()> call) {
    ServiceCallbackQueue* s = queue();
    VELTRANE_EXPECTS(s, "service call-backs are posted while the engine context lives");
    std::lock_guard lock(s->mutex);
    s->queue.push_back({target, std::move(call)});
}

void ServiceCallbacks::deliver() {
    ServiceCallbackQueue* s = queue();
    if (!s) return;
    std::vector<Pending> due;
    {
        std::lock_guard lock(s->mutex);
        // Takes the whole batch under the lock and runs it after release. A call-back can then
        // post again without deadlocking on the mutex, and what it posts waits for the next
        // delivery.
        due.swap(s->queue);
    }
    for (Pending& p : due) {
        // Looked up just before each call, so a target destroyed earlier in this batch is noticed
        // too.
        if (p.target && !ObjectRegistry::lookup(p.target)) continue;
        try {
            if (p.call) p.call();
        } catch (...) {
            Log::line("services: a call-back failed and was skipped");
        }
    }
}

size_t ServiceCallbacks::pending() {
    ServiceCallbackQueue* s = queue();
    if (!s) return 0;
    std::lock_guard lock(s->mutex);
    return s->queue.size();
}

void ServiceCallbacks::clear() {
    ServiceCallbackQueue* s = queue();
    if (!s) return;
    std::lock_guard lock(s->mutex);
    s->queue.clear();
}

} // namespace veltrane
