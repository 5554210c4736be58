/*
 * Makes the Recorder's operations callable by name, so that a Binding holding a component and an
 * operation as strings can reach its methods.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/TypeBuilder.h"

#include <cstdio>

namespace veltrane::test {

void Recorder::Value(float v) {
    char text[32];
    // %g drops trailing zeros, so -5.0 is logged as "-5", the form the tests expect.
    std::snprintf(text, sizeof text, "%g", v);
    journal().push_back(name() + ".Value " + text);
}

void Recorder::describe(TypeBuilder<Recorder>& t) {
    t.op("Note", &Recorder::Note)
        .op("Level", &Recorder::Level)
        .op("Value", &Recorder::Value)
        .op("Flag", &Recorder::Flag)
        .op("Say", &Recorder::Say);
}

VELTRANE_REGISTER(Recorder)

} // namespace veltrane::test
