/*
 * Keeps a list of animated components in the engine context and advances them in one pass per run.
 * A run marks the list as busy; while it is, removal only blanks an entry and run sweeps the
 * blanks out at its end, so the index loop neither skips nor repeats a member.
 */
#include "engine/anim/AnimationPhase.h"

#include "engine/core/ContextSlot.h"
#include "engine/core/Contract.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace veltrane::detail {

namespace {

using Members = AnimationPhase::Members;
using Entry = Members::Entry;

Members* members() {
    return ContextSlot<Members>::get();
}

} // namespace

void AnimationPhase::run() {
    if (!members()) return;
    Members& m = *members();
    m.running = true;
    // Index loop over the entries present at the start: events may make new components.
    const size_t n = m.entries.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied, since an add during the call may reallocate the vector.
        Entry e = m.entries[i];
        if (e.component && e.component->is_active_and_enabled())
            e.advance(*e.component, Time::delta_time);
    }
    m.running = false;
    std::erase_if(m.entries, [](const Entry& e) { return e.component == nullptr; });
}

void AnimationPhase::add(Behaviour& component, Advance advance) {
    VELTRANE_EXPECTS(members(), "animated components are made while the engine context lives");
    members()->entries.push_back({&component, advance});
}

void AnimationPhase::remove(Behaviour& component) {
    if (!members()) return;
    Members& m = *members();
    auto it = std::find_if(m.entries.begin(), m.entries.end(),
                           [&](const Entry& e) { return e.component == &component; });
    if (it == m.entries.end()) return;
    // Erasing now would shift later entries under run's index.
    if (m.running)
        it->component = nullptr;
    else
        m.entries.erase(it);
}

} // namespace veltrane::detail
