/*
 * Drives DesktopControls with hand-made SDL events and checks what reaches the game: slider and
 * list values, pointer events, key states and the breath flag. The helpers send an event to handle
 * and then run a frame, so an expectation after them sees the result of that frame. The scenes
 * hold just the widgets a case needs, built in code.
 */
#include "app/desktop/DesktopControls.h"

#include "app/desktop/Window.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "game/weapon/FPSInputControllerMobile.h"
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::desktop;
using namespace veltrane::test;

namespace {

class DesktopControlsTest : public RuntimeFixture {
protected:
    // The settings are shared by the whole process, so they are reset on both sides of a test;
    // otherwise a key or breath mode set in one test would leak into the next.
    void SetUp() override {
        RuntimeFixture::SetUp();
        PlayerSettings::reset();
    }
    void TearDown() override {
        PlayerSettings::reset();
        RuntimeFixture::TearDown();
    }
    // Presses or releases a key as the keyboard sends it, and runs the frame.
    void press(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        controls.handle(e, window);
        frames(1);
    }
    // Gives a 400 by 40 element with an image; callers add the widget they need and may resize it
    // afterwards.
    SceneObject* element(const char* name, SceneObject* canvas) {
        SceneObject* o = Runtime::create_object(name, canvas);
        o->add_component<RectLayout>()->size_delta = {400, 40};
        o->add_component<Image>();
        return o;
    }
    // Sends the whole count in a single event, unlike the fast-turn test, which sends separate
    // events before one frame.
    void wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        controls.handle(e, window);
        frames(1);
    }
    // Presses or releases the back key and reports whether the game saw it come up.
    bool back(bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = SDLK_ESCAPE;
        controls.handle(e, window);
        frames(1);
        // The answer matters for a release; callers that send a press ignore it.
        return Input::get_key_up(Key::Escape);
    }
    DesktopControls controls;
    Window window;
};

} // namespace

// Runs one list through four situations with the same wheel turns. The list may move in the first
// one alone; elsewhere it must still read 0.1.
TEST_F(DesktopControlsTest, WheelZoomsWhereTheZoomSliderShowsAndElseScrollsTheListOnScreen) {
    struct Case {
        const char* name;
        bool zoom_slider;
        bool list_interactable;
        bool covered;
        float list_after;
    };
    const Case cases[] = {
        {"a menu list moves on by a handle's length per notch", false, true, false, 0.3f},
        {"the zoom slider takes the wheel, the list stays", true, true, false, 0.1f},
        {"a list that is not interactable stays", false, false, false, 0.1f},
        {"a list under a panel on top stays", false, true, true, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty scene: the zoom slider of the second case would otherwise still
        // be there to take the wheel in the third. The fixture's scene pointer has to follow the
        // new scene.
        Runtime::reset();
        scene = &Runtime::create_scene("Test");
        SceneObject* canvas = Runtime::create_object("Canvas");
        canvas->add_component<Canvas>();
        SceneObject* list = element("List", canvas);
        list->get_component<RectLayout>()->size_delta = {800, 300};
        Scrollbar* bar = element("Scroll Bar", list)->add_component<Scrollbar>();
        // The handle length of 0.2 is the expected step per notch, and starting at 0.1 leaves room
        // to move.
        bar->set_size(0.2f);
        bar->set_value(0.1f);
        bar->interactable = c.list_interactable;
        // The panel is a later sibling of the list and larger, 1000 by 500 against 800 by 300, so
        // it covers the list completely.
        if (c.covered)
            element("Promotion", canvas)->get_component<RectLayout>()->size_delta = {1000, 500};
        Slider* zoom = nullptr;
        if (c.zoom_slider) {
            SceneObject* look = Runtime::create_object("Look");
            look->add_component<Image>();
            zoom = element("Zoom Slider", canvas)->add_component<Slider>();
            zoom->set_min_value(-40);
            zoom->set_max_value(-8);
            zoom->set_value(-40);
            zoom->on_value_changed.push_back({Ref<SceneObject>(look),
                                              "FPSInputControllerMobile",
                                              "slider_clicking_sound_fun",
                                              {}});
        }
        frames(1);
        // In the first case the two notches take the list from 0.1 to 0.5 and the one back to 0.3,
        // so both directions are tested without reaching an end.
        wheel(-2);
        wheel(1);
        EXPECT_NEAR(bar->value(), c.list_after, 1e-4f);
        // The slider starts at its minimum, so a higher value shows that the wheel reached it.
        if (zoom) {
            EXPECT_GT(zoom->value(), -40.0f) << "two notches in, one out";
        }
    }
}

TEST_F(DesktopControlsTest, EveryWheelNotchOfAFastTurnCounts) {
    SceneObject* canvas = Runtime::create_object("Canvas");
    canvas->add_component<Canvas>();
    SceneObject* look = Runtime::create_object("Look");
    Slider* zoom = element("Zoom Slider", canvas)->add_component<Slider>();
    zoom->set_min_value(-40);
    zoom->set_max_value(-8); // 2 units a notch
    // Starting at -12 leaves 28 units above the minimum, more than the 24 this turn needs, so the
    // limit cannot hide a lost notch.
    zoom->set_value(-12);
    zoom->on_value_changed.push_back(
        {Ref<SceneObject>(look), "FPSInputControllerMobile", "slider_clicking_sound_fun", {}});
    frames(1);
    // Twelve notches reach the game between two frames.
    for (int i = 0; i < 12; ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = -1;
        controls.handle(e, window);
    }
    frames(1);
    // Twelve notches of 2 units lower -12 by 24 to -36. Counting one notch per frame would have
    // stopped at -14.
    EXPECT_FLOAT_EQ(zoom->value(), -36);
}

// Sends two full presses of the back key. The first closes the advert and its release must stay
// hidden; the second must reach the game, which shows that the hiding ends with the first release.
TEST_F(DesktopControlsTest, TheBackPressThatClosesAnAdvertIsNotAlsoABackPressForTheScreenBelow) {
    Ads::reset();
    Ads::show_rewarded({}, [] {}); // the house card of a rewarded video
    // Without an advert on screen the steps below would prove nothing, so the test stops here.
    ASSERT_TRUE(Ads::showing());
    back(true);
    EXPECT_FALSE(Ads::showing());
    EXPECT_FALSE(back(false)) << "the release of the closing press";
    back(true);
    EXPECT_TRUE(back(false)) << "the next press is the game's";
    Ads::reset();
}

TEST_F(DesktopControlsTest,
       TheFireKeyIsTheOneTheSettingsNameAndAKeyAwaitedForBindingDoesNothingElse) {
    SceneObject* canvas = Runtime::create_object("Canvas");
    canvas->add_component<Canvas>();
    SceneObject* fire = element("Fire", canvas);
    fire->add_component<Button>()->on_click.push_back(
        {Ref<SceneObject>(fire), "FPSInputControllerMobile", "Shoot", {}});
    frames(1);
    // Reports whether pressing the key produces a pointer event. The events are read before the
    // release, since that runs another frame. The button's object has no FPSInputControllerMobile,
    // so it is the tap that is tested and not a shot.
    auto fires = [&](SDL_Keycode k) {
        press(k, true);
        const bool tapped = !Input::pointer_events().empty();
        press(k, false);
        return tapped;
    };
    EXPECT_TRUE(fires(SDLK_SPACE)) << "the default";
    // The setting is changed directly, without telling the controls, so they have to pick it up by
    // themselves.
    PlayerSettings::current().key_fire = "F";
    EXPECT_TRUE(fires(SDLK_f)) << "rebound, applied at the next press";
    // The old key must stop working, or two keys would fire after a rebind.
    EXPECT_FALSE(fires(SDLK_SPACE));
    press(SDLK_RETURN, true); // the Enter that starts the wait
    // The wait begins while Enter is still down. Its release must get through, or the game would
    // go on seeing Enter as held.
    PlayerSettings::listening_for_key = true;
    press(SDLK_RETURN, false);
    EXPECT_FALSE(Input::get_key(Key::Enter)) << "its release still comes through";
    // F is the fire key at this point, so it would tap the button if the wait did not hold it
    // back.
    press(SDLK_f, true);
    EXPECT_TRUE(Input::pointer_events().empty()) << "the awaited key does not fire";
    // An empty list must end the test here, because calling front() on it would be undefined.
    ASSERT_EQ(Input::named_keys_down().size(), 1u);
    EXPECT_EQ(Input::named_keys_down().front(), "F");
}

// Runs the same press and release in both modes: "hold" ends the breath on release, while "toggle"
// keeps it until the next press.
TEST_F(DesktopControlsTest, TheBreathKeyHoldsWhileHeldOrUntilPressedAgainAsTheSettingsChoose) {
    SceneObject* canvas = Runtime::create_object("Canvas");
    canvas->add_component<Canvas>();
    SceneObject* player = Runtime::create_object("player");
    // This time the button's target has the real component, so the test can read the breath flag
    // itself.
    auto* look = player->add_component<FPSInputControllerMobile>();
    SceneObject* breath = element("Breath", canvas);
    breath->add_component<Button>()->on_click.push_back(
        {Ref<SceneObject>(player), "FPSInputControllerMobile", "Holdbreath", OpArg(0.0f)});
    frames(1);
    struct Case {
        const char* mode;
        bool held_after_release;
    };
    for (const Case& c : {Case{"hold", false}, Case{"toggle", true}}) {
        SCOPED_TRACE(c.mode);
        PlayerSettings::current().breath_mode = c.mode;
        press(SDLK_LSHIFT, true);
        frames(1);
        EXPECT_TRUE(look->stealth_bool) << "the press starts the breath";
        press(SDLK_LSHIFT, false);
        EXPECT_EQ(look->stealth_bool, c.held_after_release);
        // Reached in toggle mode, where the breath outlasts the release; the second press and
        // release also leave the key up.
        if (look->stealth_bool) {
            press(SDLK_LSHIFT, true);
            EXPECT_FALSE(look->stealth_bool) << "a second press ends it";
            press(SDLK_LSHIFT, false);
        }
    }
}
