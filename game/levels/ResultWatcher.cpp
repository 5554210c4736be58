/*
 * A word can come from the frame rules or from the trigger volume; both end in write, where `temp`
 * lets the first word stand.
 */
#include "game/levels/ResultWatcher.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Prefs.h"
#include "game/state/Keys.h"

namespace veltrane {

void ResultWatcher::describe(TypeBuilder<ResultWatcher>& t) {
    // Before the damage records, as the death tests of the missions run.
    t.field("check", &ResultWatcher::check)
        .field("temp", &ResultWatcher::temp)
        .execution_order(-10);
}

void ResultWatcher::update() {
    if (check && !temp) watch();
}

bool ResultWatcher::write(const char* word) {
    if (temp) return false;
    temp = true;
    Prefs::set_string(keys::level_failed_complete, word);
    return true;
}

bool ResultWatcher::report(const char* word) {
    if (!write(word)) return false;
    check = false;
    return true;
}

void ResultWatcher::on_trigger_enter(Collider& other) {
    const std::string_view tag = failing_tag();
    // Without the empty test, an object with an empty tag would match a watcher that names none.
    // This path does not look at `check`, so a watcher that is not testing its frame rules can
    // still fail the mission.
    if (!tag.empty() && other.object().tag == tag) write(failed);
    on_volume(other);
}

VELTRANE_REGISTER(ResultWatcher)

} // namespace veltrane
