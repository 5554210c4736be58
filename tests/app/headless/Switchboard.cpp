/*
 * Records what the runner's input, interface and services deliver to a component. Bound operations
 * raise a counter or store a value and add a journal line, while update polls the keys and touches
 * each frame and writes down what it finds. A scenario can check the counters as fields; the
 * journal adds the order and the frame number. The remaining operations make ad and analytics
 * calls as a game would.
 */
#include "tests/app/headless/Switchboard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/services/AdCallRecord.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "tests/support/Probe.h"

#include <cstdio>

namespace veltrane::test {
namespace {

// %g keeps six significant digits and drops trailing zeros, so 3.0 reads "3" and 0.25 reads
// "0.25"; journal lines therefore hide smaller differences.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

std::string point(Vec2 v) {
    return number(v.x) + " " + number(v.y);
}

} // namespace

void Switchboard::describe(TypeBuilder<Switchboard>& t) {
    t.field("presses", &Switchboard::presses)
        .field("downs", &Switchboard::downs)
        .field("ups", &Switchboard::ups)
        .field("shots", &Switchboard::shots)
        .field("volume", &Switchboard::volume)
        .field("rewards", &Switchboard::rewards)
        .field("target", &Switchboard::target)
        .op("Press", &Switchboard::Press)
        .op("Down", &Switchboard::Down)
        .op("Up", &Switchboard::Up)
        .op("Shot", &Switchboard::Shot)
        .op("Volume", &Switchboard::Volume)
        .op("HideTarget", &Switchboard::HideTarget)
        .op("OfferVideo", &Switchboard::OfferVideo)
        .op("OfferInterstitial", &Switchboard::OfferInterstitial)
        .op("Send", &Switchboard::Send)
        .op("CallAds", &Switchboard::CallAds);
}

VELTRANE_REGISTER(Switchboard)

void Switchboard::note(const std::string& what) {
    // The frame number is read at the moment of the note, so lines from the same frame share it
    // and stand in the order they happened.
    journal().push_back(std::to_string(Time::frame_count) + ": " + what);
}

void Switchboard::update() {
    // The two checks are independent: a key reported both down and up in one frame gives two
    // lines, down first. Keys are polled before touches, so their lines come first within a
    // frame's update.
    for (int k = 0; k < int(Key::Count); ++k) {
        if (Input::get_key_down(Key(k)))
            note(std::string("key ") + Input::key_name(Key(k)) + " down");
        if (Input::get_key_up(Key(k))) note(std::string("key ") + Input::key_name(Key(k)) + " up");
    }
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
        case TouchPhase::Began:
            note("touch began at " + point(t.reference_position));
            break;
        case TouchPhase::Moved:
            note("touch moved " + point(t.reference_delta));
            break;
        case TouchPhase::Stationary:
            note("touch held");
            break;
        case TouchPhase::Ended:
            note("touch ended at " + point(t.reference_position));
            break;
        case TouchPhase::Canceled:
            note("touch lost");
            break;
        }
    }
}

void Switchboard::on_application_focus(bool focused) {
    note(focused ? "focus gained" : "focus lost");
}

void Switchboard::Press() {
    ++presses;
    note("Press");
}
void Switchboard::Down() {
    ++downs;
    note("Down");
}
void Switchboard::Up() {
    ++ups;
    note("Up");
}
void Switchboard::Shot() {
    ++shots;
    note("Shot");
}
void Switchboard::Volume(float v) {
    volume = v;
    note("Volume " + number(v));
}

void Switchboard::HideTarget() {
    // An unset target makes this do nothing.
    if (target) target->set_active(false);
}

void Switchboard::OfferVideo() {
    // The reward and the outcome arrive through separate callbacks, so the rewards count can be
    // checked apart from the paid or unpaid line.
    Ads::show_rewarded(
        handle(), [this] { ++rewards; },
        [this](bool rewarded) { note(rewarded ? "video paid" : "video unpaid"); });
}

void Switchboard::OfferInterstitial() {
    Ads::show_interstitial(handle());
}

void Switchboard::Send(int level) {
    Analytics::log_event("level_complete", "level", level);
}

void Switchboard::CallAds(const std::string& operation) {
    AdCallRecord::record(operation);
}

} // namespace veltrane::test
