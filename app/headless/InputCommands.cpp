// Commands that act as the player and the device do: taps, pointers, sliders, the look drag,
// the fire button, keys, focus and adverts. Each hands its event to the platform side and runs
// the one frame whose input step takes it (`drag` runs its own frames); `aim` turns the look
// controller at once, without a frame.
#include "app/headless/CommandTable.h"
#include "app/headless/LookAim.h"
#include "app/headless/ScenarioArgs.h"
#include "app/headless/ScenarioRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/services/Ads.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/weapon/FPSController.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace veltrane {

namespace {

using R = CommandResult;

// The look controller's on-screen controls are found by the operations they are bound to.
constexpr const char* look_controls = "FPSInputControllerMobile";

std::string quoted(const std::string& s) {
    return ScenarioParser::quote({s, true});
}

std::string scene_words() {
    const Scene* s = Runtime::active_scene();
    return s ? "scene " + quoted(s->name()) : "no scene";
}

// The interface element TARGET and its centre; false with `error` set when it names nothing
// or is not part of an interface.
bool element(ScenarioCall& call, const std::string& target, SceneObject*& out, Vec2& centre,
             std::string& error) {
    Lookup<SceneObject> o = call.runner.resolver().object(target);
    if (!o) {
        error = o.problem;
        return false;
    }
    auto c = EventSystem::centre_of(*o.value);
    if (!c) {
        error = quoted(target) + " is not under a canvas";
        return false;
    }
    out = o.value;
    centre = *c;
    return true;
}

// The element bound to a look-controller operation, and its centre.
bool bound_control(const char* op, const char* what, SceneObject*& out, Vec2& centre,
                   std::string& error) {
    out = EventSystem::find_bound(look_controls, op);
    if (!out) {
        error = std::string("no ") + what + " in " + scene_words() + ": nothing is bound to " +
                look_controls + "." + op;
        return false;
    }
    auto c = EventSystem::centre_of(*out);
    if (!c) {
        error = std::string("the ") + what + " " + quoted(out->path()) + " is not under a canvas";
        return false;
    }
    centre = *c;
    return true;
}

// "down" or "up" as true or false.
bool read_direction(ScenarioCall& call, size_t i, bool& down, std::string& error) {
    if (call.arg(i) == "down" || call.arg(i) == "up") {
        down = call.arg(i) == "down";
        return true;
    }
    error = "expected down or up, found " + ScenarioParser::quote(call.args[i]);
    return false;
}

R click(ScenarioCall& call) {
    std::string e;
    SceneObject* target = nullptr;
    Vec2 centre{};
    if (!ScenarioArgs::expect_count(call, 1, 1, "click TARGET", e) ||
        !element(call, call.arg(0), target, centre, e))
        return R::fail(e);
    // Whatever is topmost there takes the tap: a hidden or covered button never hears of it.
    call.runner.run_input_frame([&] { EventSystem::tap_at(centre); });
    return R::done();
}

R pointer(ScenarioCall& call) {
    std::string e;
    bool down = false;
    SceneObject* target = nullptr;
    Vec2 centre{};
    if (!ScenarioArgs::expect_count(call, 2, 2, "pointer down|up TARGET", e) ||
        !read_direction(call, 0, down, e) || !element(call, call.arg(1), target, centre, e))
        return R::fail(e);
    call.runner.run_input_frame([&] {
        if (down)
            EventSystem::press(*target);
        else
            EventSystem::release(*target);
    });
    return R::done();
}

R slider(ScenarioCall& call) {
    std::string e;
    double value = 0;
    if (!ScenarioArgs::expect_count(call, 2, 2, "slider TARGET X", e) ||
        !ScenarioArgs::read_decimal(call, 1, value, e))
        return R::fail(e);
    Lookup<Behaviour> c = call.runner.resolver().component(call.arg(0), Slider::static_type());
    if (!c) return R::fail(c.problem);
    auto* s = static_cast<Slider*>(c.value);
    call.runner.run_input_frame([&] { EventSystem::drag_slider(*s, static_cast<float>(value)); });
    return R::done();
}

constexpr int64_t default_drag_frames = 10;
constexpr int64_t max_drag_frames = 100'000;

R drag(ScenarioCall& call) {
    std::string e;
    double dx = 0, dy = 0;
    int64_t steps = default_drag_frames;
    if (!ScenarioArgs::expect_count(call, 2, 3, "drag DX DY [FRAMES]", e) ||
        !ScenarioArgs::read_decimal(call, 0, dx, e) ||
        !ScenarioArgs::read_decimal(call, 1, dy, e) ||
        (call.count() == 3 && !ScenarioArgs::read_int(call, 2, steps, e)))
        return R::fail(e);
    if (steps < 1 || steps > max_drag_frames)
        return R::fail("a drag takes 1 to " + std::to_string(max_drag_frames) + " frames");
    SceneObject* pad = nullptr;
    Vec2 start{};
    if (!bound_control("touched", "look area", pad, start, e)) return R::fail(e);

    // Down in a frame of its own, so that every step after it is a move the look controls read.
    const Vec2 delta{static_cast<float>(dx), static_cast<float>(dy)};
    int id = 0;
    call.runner.run_input_frame([&] { id = EventSystem::touch_down_at(start); });
    for (int64_t i = 1; i <= steps; ++i) {
        // Each step from the start, so the steps add up to the whole drag exactly.
        const Vec2 at = start + delta * (static_cast<float>(i) / static_cast<float>(steps));
        call.runner.run_input_frame([&] { EventSystem::touch_move_to(id, at); });
    }
    call.runner.run_input_frame([&] { EventSystem::touch_up_at(id, start + delta); });
    return R::done();
}

R fire(ScenarioCall& call) {
    std::string e;
    SceneObject* button = nullptr;
    Vec2 centre{};
    if (!ScenarioArgs::expect_count(call, 0, 0, "fire", e) ||
        !bound_control("Shoot", "fire button", button, centre, e))
        return R::fail(e);
    call.runner.run_input_frame([&] { EventSystem::tap_at(centre); });
    return R::done();
}

R aim(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 1, 1, "aim TARGET", e)) return R::fail(e);
    Lookup<SceneObject> o = call.runner.resolver().object(call.arg(0));
    if (!o) return R::fail(o.problem);
    const Collider* collider = o.value->get_component<Collider>();
    if (!collider) collider = o.value->get_component_in_children<Collider>(true);
    if (!collider) return R::fail(quoted(call.arg(0)) + " has no collider");
    FPSController* look = FPSController::instance.get();
    if (!look) look = Runtime::find_object_of_type<FPSController>();
    if (!look) return R::fail("no look controller (FPSController) in " + scene_words());
    const LookAim aimed =
        LookAim::at(*look, collider->transform().transform_point(collider->center));
    switch (aimed.result) {
    case LookAim::Result::Aimed:
        return R::done();
    case LookAim::Result::NoCamera:
        return R::fail("the look controller has no aiming camera");
    case LookAim::Result::CameraInside:
        return R::fail("the aiming camera is inside " + quoted(call.arg(0)));
    case LookAim::Result::OutOfLimits:
        break;
    }
    return R::fail("the look limits stop the aim at " + quoted(call.arg(0)) + " short (" +
                   aimed.where + ")");
}

std::string key_names() {
    std::string names;
    for (int k = 0; k < int(Key::A); ++k)
        names += std::string(Input::key_name(Key(k))) + ", ";
    return names + "a to z";
}

// The keyboard layer's name of a key the game knows ("escape" is "Escape", "shift" the left one).
std::string platform_key_name(Key k) {
    switch (k) {
    case Key::Shift:
        return "Left Shift";
    case Key::Enter:
        return "Return";
    case Key::Back:
        return "AC Back";
    default:
        break;
    }
    std::string name = Input::key_name(k);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

R key(ScenarioCall& call) {
    std::string e;
    bool down = false;
    if (!ScenarioArgs::expect_count(call, 2, 2, "key NAME down|up", e)) return R::fail(e);
    std::optional<Key> k = Input::key_from_name(call.arg(0));
    // Any other key is known by the keyboard layer's name ("Right Shift", "F7"): the game sees
    // only its name, as the settings screen's key binding does.
    const bool quoted_name = call.args[0].quoted;
    if (!k && !quoted_name)
        return R::fail("unknown key " + quoted(call.arg(0)) + " (the keys are " + key_names() +
                       ", or any other by its quoted name)");
    if (!read_direction(call, 1, down, e)) return R::fail(e);
    const std::string name = k && !quoted_name ? platform_key_name(*k) : call.arg(0);
    // As the window does: a key awaited by the settings screen only hands over its name (its
    // release still comes through).
    const bool only_name = (PlayerSettings::listening_for_key && down) || quoted_name || !k;
    call.runner.run_input_frame([&] {
        if (down) Input::queue_key_name(name);
        if (!only_name) Input::queue_key(*k, down);
    });
    return R::done();
}

R focus(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 1, 1, "focus lost|gained", e)) return R::fail(e);
    if (call.arg(0) != "lost" && call.arg(0) != "gained")
        return R::fail("expected lost or gained, found " + ScenarioParser::quote(call.args[0]));
    const bool focused = call.arg(0) == "gained";
    call.runner.run_input_frame([&] { Input::queue_focus(focused); });
    return R::done();
}

const char* showing_words(AdFormat f) {
    switch (f) {
    case AdFormat::None:
        break;
    case AdFormat::Interstitial:
        return "an interstitial is showing";
    case AdFormat::Video:
        return "a video is showing";
    case AdFormat::Rewarded:
        return "a rewarded video is showing";
    }
    return "no advert is showing";
}

R ads(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 1, 1, "ads reward|decline", e)) return R::fail(e);
    const AdOverlay& shown = Ads::overlay();
    if (call.arg(0) == "reward") {
        if (!shown.shown || shown.format != AdFormat::Rewarded)
            return R::fail(
                std::string("no rewarded video is showing") +
                (shown.shown ? std::string(" (") + showing_words(shown.format) + ")" : ""));
        // The call-backs it posts run in the frame's input step.
        call.runner.run_input_frame([] { Ads::watch_to_end(); });
        return R::done();
    }
    if (call.arg(0) == "decline") {
        if (!shown.shown) return R::fail("no advert is showing");
        call.runner.run_input_frame([] { Ads::close_early(); });
        return R::done();
    }
    return R::fail("expected reward or decline, found " + ScenarioParser::quote(call.args[0]));
}

} // namespace

void add_input_commands(CommandTable& t) {
    t.add("click", click);
    t.add("pointer", pointer);
    t.add("slider", slider);
    t.add("drag", drag);
    t.add("fire", fire);
    t.add("key", key);
    t.add("focus", focus);
    t.add("ads", ads);
    t.add("aim", aim);
}

} // namespace veltrane
