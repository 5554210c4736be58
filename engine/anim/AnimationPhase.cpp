#include "engine/anim/AnimationPhase.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace veltrane::detail {

namespace {

struct Entry {
    Behaviour* component;
    AnimationPhase::Advance advance;
};

struct Members {
    std::vector<Entry> entries;
    bool running = false;
};

// Never destroyed: a scene still loaded when the process exits removes its animators after
// function statics are gone.
Members& members() {
    static Members* m = new Members;
    return *m;
}

} // namespace

void AnimationPhase::run() {
    Members& m = members();
    m.running = true;
    // Index loop over the entries present at the start: events may make new components.
    const size_t n = m.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry e = m.entries[i];
        if (e.component && e.component->is_active_and_enabled())
            e.advance(*e.component, Time::delta_time);
    }
    m.running = false;
    std::erase_if(m.entries, [](const Entry& e) { return e.component == nullptr; });
}

void AnimationPhase::add(Behaviour& component, Advance advance) {
    Members& m = members();
    m.entries.push_back({&component, advance});
}

void AnimationPhase::remove(Behaviour& component) {
    Members& m = members();
    auto it = std::find_if(m.entries.begin(), m.entries.end(),
                           [&](const Entry& e) { return e.component == &component; });
    if (it == m.entries.end()) return;
    if (m.running)
        it->component = nullptr;
    else
        m.entries.erase(it);
}

} // namespace veltrane::detail
