/*
 * Lists, by name, the members of the two test components that scenario lines can read, set or
 * call, and registers both classes so that they can be found by class name.
 */
#include "tests/app/headless/Stopwatch.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane::test {

void Stopwatch::describe(TypeBuilder<Stopwatch>& t) {
    // Print shows fields in this order, so reordering them changes the output its test compares.
    t.field("label", &Stopwatch::label)
        .field("game_seconds", &Stopwatch::game_seconds)
        .field("frames", &Stopwatch::frames)
        .field("target", &Stopwatch::target)
        .field("targets", &Stopwatch::targets)
        .static_field("runs", &Stopwatch::runs)
        .static_field("title", &Stopwatch::title)
        .static_field("rate", &Stopwatch::rate)
        .op("Reset", &Stopwatch::Reset)
        .op("Add", &Stopwatch::Add)
        .op("Rename", &Stopwatch::Rename);
}

void LapWatch::describe(TypeBuilder<LapWatch>& t) {
    t.field("laps", &LapWatch::laps);
}

VELTRANE_REGISTER(Stopwatch)
VELTRANE_REGISTER(LapWatch)

} // namespace veltrane::test
