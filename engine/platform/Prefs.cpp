/*
 * Picks the store anew on each call, so a swap through use() takes effect at the next get or set.
 */
#include "engine/platform/Prefs.h"

#include "engine/core/Time.h"
#include "engine/platform/PrefsStore.h"

#include <memory>

namespace veltrane {
namespace {

PrefsStore* current = nullptr;

// Built on first need and kept until the process ends; values set here are not carried over to a
// store given to use() later.
PrefsStore& fallback() {
    static const std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
    return *store;
}

} // namespace

// About two seconds of play between attempts to save what could not be saved.
constexpr long retry_frames = 120;

void Prefs::use(PrefsStore* store) {
    current = store;
}

void Prefs::retry_saving() {
    // Passes on frames 0, 120, 240 and so on; the in-memory fallback has no file to save to, so it
    // is skipped.
    if (current && Time::frame_count % retry_frames == 0 && current->has_unsaved_changes())
        current->try_saving();
}

PrefsStore& Prefs::store() {
    return current ? *current : fallback();
}

void Prefs::forget(const PrefsStore* store) {
    // The comparison keeps another store's destruction, the fallback's included, from unhooking
    // the one in use.
    if (current == store) current = nullptr;
}

// A key held with another type also yields `fallback`, which here hides the function of that name.
int32_t Prefs::get_int(std::string_view key, int32_t fallback) {
    return store().get_int(key, fallback);
}

float Prefs::get_float(std::string_view key, float fallback) {
    return store().get_float(key, fallback);
}

std::string Prefs::get_string(std::string_view key, std::string_view fallback) {
    return store().get_string(key, fallback);
}

void Prefs::set_int(std::string_view key, int32_t value) {
    store().set_int(key, value);
}

void Prefs::set_float(std::string_view key, float value) {
    store().set_float(key, value);
}

void Prefs::set_string(std::string_view key, std::string_view value) {
    store().set_string(key, value);
}

} // namespace veltrane
