#pragma once
// The shape the result-key watchers share: while `check` holds, the watcher tests its rules
// each frame in a fixed order; the first rule that fires writes its word ("complete" or
// "failed") to the result key, and nothing is written after that (`temp`). A rule's character
// is gone once its scene object has been removed; a reference left empty counts as gone.
// Watchers run before the damage records, so a death is seen in the frame it happens.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace veltrane {

class ResultWatcher : public Behaviour {
    VELTRANE_COMPONENT(ResultWatcher, Behaviour)
public:
    bool check = true; // watching
    bool temp = false; // a word has been written

    static void describe(TypeBuilder<ResultWatcher>& t);

    void update() override;
    void on_trigger_enter(Collider& other) override;

    static constexpr const char* complete = "complete";
    static constexpr const char* failed = "failed";

protected:
    // The frame rules, in order; each returns through report() when it fires.
    virtual void watch() {}
    // The tag whose arrival in the watcher's own trigger volume fails the mission; empty: none.
    virtual std::string_view failing_tag() const { return {}; }
    // Any other reaction to a collider entering the volume.
    virtual void on_volume(Collider&) {}

    // Writes `word` unless a word was written already; then stops watching. True if written.
    bool report(const char* word);
    // Writes the word without touching `check` (the volume rule and the watchers with flags
    // of their own).
    bool write(const char* word);
    static bool gone(const Ref<SceneObject>& character) { return !character; }
};

} // namespace veltrane
