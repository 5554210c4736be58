#pragma once
// The steps the loading screens share: start a background load of a build-list scene, move the
// bar toward the load's progress, finish it, wait a moment and (if held back) let the new scene
// in. Real (unscaled) time drives the bar and the wait, so a load started while the game is
// paused or nearly stopped still completes.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace veltrane {

struct AsyncOperation;
class Image;
class Text;

class LoadingBarRoutine {
public:
    enum class Finish {
        Glide, // toward 1 by at most the frame's real duration
        Jump,  // straight to 1
    };

    struct Style {
        // The new scene waits for the bar to finish (and the wait after it) before it switches in.
        bool hold_switch = false;
        Finish finish = Finish::Glide;
        double full_wait = 0.5; // real seconds with the bar full
    };

    // Starts loading `scene_index` and runs the bar. Start it as a routine of the screen's
    // component, so it ends with that screen. A missing bar or text leaves only its own writes
    // undone.
    static Routine run(int scene_index, Ref<Image> bar, Ref<Text> percentage, Style style);
    // The same for a load already started (tests drive `load` by hand).
    static Routine follow(std::shared_ptr<AsyncOperation> load, Ref<Image> bar,
                          Ref<Text> percentage, Style style);

    // `fill` moved toward `target` by at most `dt` (1.0 per second).
    static float step(float fill, float target, float dt);
    // While loading: the fill as a whole percentage and " %" ("30 %").
    static std::string loading_text(float fill);
    // While finishing: the same followed by "%" with no space ("100%").
    static std::string finishing_text(float fill);
};

} // namespace veltrane
