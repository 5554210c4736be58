/*
 * Polls for its object from a coroutine, so one created after start() is still found; the wait has
 * no time limit and ends at the first match.
 */
#include "game/ui/sample.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void sample::describe(TypeBuilder<sample>& t) {
    t.field("advpla", &sample::advpla).field("ta", &sample::ta);
}

void sample::start() {
    start_routine("find_trigger", find_trigger());
}

Routine sample::find_trigger() {
    SceneObject* found = Runtime::find("Trigger");
    while (!found) {
        co_await next_frame();
        found = Runtime::find("Trigger");
    }
    ta = ref(found);
    found->tag = "Player";
}

VELTRANE_REGISTER(sample)

} // namespace veltrane
