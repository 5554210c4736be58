#pragma once
// The result key's one reader, placed once in a gameplay scene: it polls the key
// `level_failed_complete` every frame, turns the first "complete" or "failed" a level script
// writes into a result screen of its own (no coins, no panel of the outcome controller) and
// writes "null" back. Only the first result of a scene is taken.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Canvas;
class Slider;
class Text;

class level_failed_complete : public Behaviour {
    VELTRANE_COMPONENT(level_failed_complete, Behaviour)
public:
    Ref<SceneObject> failed_canvas, complete_canvas; // this channel's result screens
    Ref<SceneObject> touch_canvas;                   // the touch controls; its canvas is `touch`
    Ref<SceneObject> action_Camera;
    Ref<SceneObject> top_bar;
    Ref<Text> bar_text;    // the coin balance in the top bar
    Ref<Slider> slide;     // the scope zoom, wound back when a result is taken
    Ref<Text> failed_text; // reason line of the failure screen
    bool level_comp = false;
    bool temp = false; // a result has been taken in this scene
    Ref<Canvas> touch;

    // A result-screen detail.
    static inline bool gun_scope = false;

    // The last one created; null once its scene is gone.
    static inline Ref<level_failed_complete> instance;

    static constexpr const char* complete_word = "complete";
    static constexpr const char* failed_word = "failed";
    static constexpr const char* no_result = "null";
    static constexpr const char* failed_reason = "You Killed Wrong Person";
    // The frozen game behind the screens: nearly still, never 0.
    static constexpr float complete_time_scale = 0.000001f;
    static constexpr float failed_time_scale = 0.00001f;

    static void describe(TypeBuilder<level_failed_complete>& t);

    void awake() override;
    void update() override;

private:
    void take_result();
    void count_try();
    void show_top_bar();
    void set_touch(bool enabled);
    Routine success_routine();
    Routine failure_routine();
};

} // namespace veltrane
