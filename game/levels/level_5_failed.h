#pragma once
// Result-key watcher of the briefcase deal. The deal window opens 10 s after the courier (tag
// "Civilian") reaches the watcher's volume: killing `civil1` before it loses, after it wins;
// killing `civil2` always loses. The window's flags are shared by the whole process, and the
// level's own script sets them back when the level starts.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class level_5_failed : public Behaviour {
    VELTRANE_COMPONENT(level_5_failed, Behaviour)
public:
    Ref<SceneObject> civil1, civil2;
    bool temp = false; // a word has been written

    // The deal window is open.
    static inline bool check = false;
    // No word yet outside the window.
    static inline bool check1 = true;

    static constexpr float window_delay = 10;

    static void describe(TypeBuilder<level_5_failed>& t);

    void update() override;
    void on_trigger_enter(Collider& other) override;

private:
    void write(const char* word);
    Routine open_window();
};

} // namespace veltrane
