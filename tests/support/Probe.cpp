#include "tests/support/Probe.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane::test {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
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
    t.field("label", &Quiet::label).field("counter", &Quiet::counter).op("Ping", &Quiet::Ping).op("Count", &Quiet::Count);
}

VELTRANE_REGISTER(Probe)
VELTRANE_REGISTER(Quiet)

} // namespace veltrane::test
