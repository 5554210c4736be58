#include "game/levels/level_17.h"

#include "engine/core/TypeBuilder.h"
#include "game/levels/StagingSteps.h"

namespace veltrane {

void level_17::describe(TypeBuilder<level_17>& t) {
    using L = level_17;
    t.field("civil_security", &L::civil_security)
        .field("civil_gangster", &L::civil_gangster)
        .field("check", &L::check)
        .field("temp", &L::temp);
}

void level_17::start() {
    check = true;
    temp = false;
}

void level_17::update() {
    if (!check || temp) return;
    // The gangster is tested first: both lost in one frame is a success.
    const char* word = !civil_gangster ? "complete" : !civil_security ? "failed" : nullptr;
    if (!word) return;
    check = false;
    temp = true;
    staging::write_result(word);
}

VELTRANE_REGISTER(level_17)

} // namespace veltrane
