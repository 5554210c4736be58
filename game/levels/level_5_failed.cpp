/*
 * Judges the briefcase deal by when a man is lost. A contact starts a timer that flips the shared
 * flags from "before the deal" to "deal open", and update picks its rule by those flags until the
 * first word is written to the result key.
 */
#include "game/levels/level_5_failed.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Prefs.h"
#include "game/levels/ResultWatcher.h"
#include "game/state/Keys.h"

namespace veltrane {

void level_5_failed::describe(TypeBuilder<level_5_failed>& t) {
    t.field("civil1", &level_5_failed::civil1)
        .field("civil2", &level_5_failed::civil2)
        .field("temp", &level_5_failed::temp)
        .static_field("check", &level_5_failed::check)
        .static_field("check1", &level_5_failed::check1)
        .execution_order(-10);
}

// Setting temp makes update return early from then on, so this instance writes a single word.
void level_5_failed::write(const char* word) {
    temp = true;
    Prefs::set_string(keys::level_failed_complete, word);
}

void level_5_failed::update() {
    if (temp) return;
    if (check) {
        // Inside the window civil1 is tested first: both men lost in the same frame give complete.
        if (!civil1) {
            check = check1 = false;
            write(ResultWatcher::complete);
        } else if (!civil2) {
            check1 = false;
            write(ResultWatcher::failed);
        }
    } else if (check1) {
        // Before the window opens, losing either man fails.
        if (!civil2 || !civil1) {
            check1 = false;
            write(ResultWatcher::failed);
        }
    }
}

Routine level_5_failed::open_window() {
    co_await wait_seconds(window_delay);
    check = true;
    check1 = false;
}

void level_5_failed::on_trigger_enter(Collider& other) {
    if (other.object().tag == "Civilian") start_routine("open_window", open_window());
}

VELTRANE_REGISTER(level_5_failed)

} // namespace veltrane
