/*
 * Drives a loading bar from an asynchronous scene load. run starts the load and hands it to
 * follow, which moves the bar in two phases, first toward the load's progress and then up to 1,
 * redrawing once per frame. After the closing wait it releases a load it held back.
 */
#include "game/menus/LoadingBarRoutine.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace veltrane {

namespace {

// A held-back load never reaches done before it is let in: it is ready once it has gone as far
// as it can on its own.
constexpr float held_load_ready = 0.9f;

bool ready(const AsyncOperation& load, bool held) {
    return load.is_done || (held && load.progress >= held_load_ready);
}

// The bar itself is the value when it is there; a missing bar still runs its course.
struct Bar {
    Ref<Image> image;
    // Keeps the last value set, so the loops in follow still advance and end when there is no
    // image.
    float fallback = 0;
    float fill() const { return image ? image->fill_amount : fallback; }
    void set(float f) {
        fallback = f;
        if (Image* i = image.get()) i->fill_amount = f;
    }
};

void write(const Ref<Text>& percentage, std::string s) {
    if (Text* t = percentage.get()) t->text = std::move(s);
}

// Rounds to the nearest whole number: a fill of 0.296 gives "30", 0.294 gives "29".
std::string whole_percent(float fill) {
    return std::to_string(std::lround(static_cast<double>(fill) * 100.0));
}

} // namespace

float LoadingBarRoutine::step(float fill, float target, float dt) {
    return move_towards(fill, target, dt);
}

std::string LoadingBarRoutine::loading_text(float fill) {
    return whole_percent(fill) + " %";
}

std::string LoadingBarRoutine::finishing_text(float fill) {
    return whole_percent(fill) + "%";
}

Routine LoadingBarRoutine::run(int scene_index, Ref<Image> bar, Ref<Text> percentage, Style style) {
    std::shared_ptr<AsyncOperation> load = Runtime::load_scene_async(scene_index);
    // Held back right after the load starts, before follow's first step; follow sets it again for
    // loads that did not come through run.
    if (style.hold_switch) load->allow_activation = false;
    return follow(std::move(load), bar, percentage, style);
}

Routine LoadingBarRoutine::follow(std::shared_ptr<AsyncOperation> load, Ref<Image> image,
                                  Ref<Text> percentage, Style style) {
    if (style.hold_switch) load->allow_activation = false;
    Bar bar{image, image ? image->fill_amount : 0.0f};
    while (!ready(*load, style.hold_switch)) {
        // The step is capped by frame time: from 0.20 toward 0.90 with a 0.05 s frame the bar
        // reaches 0.25, even if the load is far ahead.
        bar.set(step(bar.fill(), load->progress, Time::unscaled_delta_time));
        write(percentage, loading_text(bar.fill()));
        co_await next_frame();
    }
    // Jump needs one pass, Glide as many as the frame times require: from 0.9 with 0.02 s frames,
    // about five. A bar already at 1 skips the loop and keeps its last text.
    while (bar.fill() < 1) {
        bar.set(style.finish == Finish::Jump ? 1.0f
                                             : step(bar.fill(), 1.0f, Time::unscaled_delta_time));
        write(percentage, finishing_text(bar.fill()));
        co_await next_frame();
    }
    co_await wait_unscaled(style.full_wait);
    if (style.hold_switch) load->allow_activation = true;
}

} // namespace veltrane
