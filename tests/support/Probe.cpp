/*
 * Holds the shared journal, a routine that logs its progress across waits, and the names under
 * which fields and methods are registered.
 */
#include "tests/support/Probe.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane::test {

// The list outlives each test, so RuntimeFixture clears it in SetUp.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// The coroutine keeps its own copy of name, which it reads after suspending. With label "p", name
// "a" and one wait it logs p.a.begin, p.a.tick0, p.a.end.
Routine Probe::steps(std::string name, int waits, double seconds, bool unscaled) {
    note(name + ".begin");
    for (int i = 0; i < waits; ++i) {
        // Without a positive duration each wait lasts one frame and unscaled is ignored.
        if (seconds <= 0)
            co_await next_frame();
        else if (unscaled)
            co_await wait_unscaled(seconds);
        else
            co_await wait_seconds(seconds);
        note(name + ".tick" + std::to_string(i));
    }
    note(name + ".end");
}

void Probe::describe(TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label)
        .field("counter", &Probe::counter)
        .field("target", &Probe::target)
        .field("buddy", &Probe::buddy)
        .field("targets", &Probe::targets)
        .op("Ping", &Probe::Ping)
        .op("Pong", &Probe::Pong)
        .op("Count", &Probe::Count)
        .op("Add", &Probe::Add);
}

void Quiet::describe(TypeBuilder<Quiet>& t) {
    t.field("label", &Quiet::label)
        .field("counter", &Quiet::counter)
        .op("Ping", &Quiet::Ping)
        .op("Count", &Quiet::Count);
}

VELTRANE_REGISTER(Probe)
VELTRANE_REGISTER(Quiet)

} // namespace veltrane::test
