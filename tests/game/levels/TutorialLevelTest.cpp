/*
 * Drives the guided first mission through its zoom, aim and fire steps by changing the slider,
 * scope and camera as a player would, then checks which controls are shown, which hint is being
 * typed and which analytics events were sent. The fixture builds the scene with the guide
 * disabled; each test enables it when its own preparation is done, and the steps are timed from
 * there. Every step waits for the one before it, so the event list doubles as a record of order.
 * The last test covers the players who get the controls without the steps.
 */
#include "game/levels/TutorialLevel.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::test {
namespace {

// The tests compare these three names exactly and in sequence, so they have to match what
// TutorialLevel sends.
constexpr const char* zoom_event = "Level_tutorial_zoom_v56";
constexpr const char* aim_event = "Level_tutorial_aim_v56";
constexpr const char* shoot_event = "Level_tutorial_shoot_v56";

// The guided steps with their controls, a zoom slider running over minus the field of view,
// an aiming camera at the origin looking along +Z and a `floor` target off to its side.
class TutorialLevelTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        Analytics::reset();
        SceneObject* host = Runtime::create_object("Mission Briefing");
        host->set_active(false); // fields first, as a scene file sets them
        guide = host->add_component<TutorialLevel>();
        // Disabled separately from its object: activating the host at the end of the field setup
        // then does not start the steps, and each test chooses the moment with set_enabled(true).
        guide->set_enabled(false);
        guide->controller_panel = ref(make("Controller Panel", false));
        guide->ObjectOfTutorial = ref(make("Tutorial", false));
        guide->RotationObject = ref(make("Aim Hint"));
        guide->Slider = ref(make("Zoom Slider"));
        slider = guide->Slider->add_component<Slider>();
        slider->set_min_value(-40);
        slider->set_max_value(-1);
        // Starts at the low end, a field of view of 40. Moving the value up to -20 halves that to
        // 20, which is how zoom_in() zooms.
        slider->set_value(-40);
        guide->scope = ref(make("Scope", false));
        guide->look_touch_pad = ref(make("Look Area"));
        guide->StealthButton = ref(make("Breath Button"));
        guide->FireButton = ref(make("Fire Button"));
        for (Ref<SceneObject>* hint :
             {&guide->Hand, &guide->tutorial_handle_outline, &guide->FireArrow,
              &guide->tutorial_firebtn_outline, &guide->next_btn_rim})
            *hint = ref(make("Hint", false));
        // The order matters: entry 0 belongs to the zoom step, 1 to the aim step and 2 to the fire
        // step, and hint(n) reads them by that index.
        for (const char* hint : {"Slide the zoom bar up", "Drag to aim", "Fire"}) {
            auto* text = make("Hint Text")->add_component<Text>();
            text->text = hint;
            guide->texts_of_aniamtions.push_back(ref(text));
        }
        guide->buttons_off = {ref(make("Pause Button"))};
        host->set_active(true);

        SceneObject* eye = make("FPSCamera");
        eye->tag = "MainCamera";
        camera = eye->add_component<Camera>();
        target = make("Robert");
        target->tag = "floor";
        // Out of the camera's first line of sight: at z 20 the view ray is at x 0, while the
        // one-unit-wide box spans x 5.5 to 6.5. look_at_target() points at the centre of the box.
        target->transform().set_position({6, 1, 20});
        target->add_component<BoxCollider>()->size = {1, 2, 1};
        frames(2);
    }

    SceneObject* make(const std::string& name, bool active = true) {
        SceneObject* o = Runtime::create_object(name);
        o->set_active(active);
        return o;
    }
    static bool shown(const Ref<SceneObject>& o) { return o->active_self(); }
    void look_at_target() { camera->transform().look_at({6, 1, 20}); }
    // The zoom step needs both halves, a visible scope and a moved slider. The test with a hidden
    // scope shows that the slider by itself is not enough.
    void zoom_in() {
        guide->scope->set_active(true);
        slider->set_value(-20);
    }
    static std::vector<std::string> event_names() {
        std::vector<std::string> names;
        for (const AnalyticsEvent& e : Analytics::events())
            names.push_back(e.name);
        return names;
    }
    std::string hint(int n) const {
        return guide->texts_of_aniamtions[static_cast<size_t>(n)]->text;
    }

    TutorialLevel* guide = nullptr;
    Slider* slider = nullptr;
    Camera* camera = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(TutorialLevelTest, WalksThroughZoomAimAndFireOnceEachInThatOrder) {
    guide->set_enabled(true);
    frames(1);
    EXPECT_TRUE(shown(guide->controller_panel));
    EXPECT_FALSE(shown(guide->look_touch_pad));
    EXPECT_FALSE(shown(guide->buttons_off[0]));
    // Roughly 0.3, 1.6 and 2.1 seconds after enabling are sampled: first the controls are hidden,
    // then the overlay is up with no event sent, and finally the zoom step has begun.
    advance(0.3);
    for (const Ref<SceneObject>& control :
         {guide->RotationObject, guide->Slider, guide->StealthButton, guide->FireButton})
        EXPECT_FALSE(shown(control)) << control->name;
    advance(1.3);
    EXPECT_TRUE(shown(guide->ObjectOfTutorial));
    EXPECT_TRUE(Analytics::events().empty());

    advance(0.5);
    EXPECT_TRUE(shown(guide->Slider));
    EXPECT_TRUE(shown(guide->Hand));
    EXPECT_TRUE(shown(guide->tutorial_handle_outline));
    EXPECT_EQ(event_names(), std::vector<std::string>{zoom_event});
    // Compares the pointers, so it checks which hint is being typed and not what the hint says.
    EXPECT_EQ(guide->text_to_animate.get(), guide->texts_of_aniamtions[0].get());
    // Long enough for part of the first hint to appear but not all of it, which the length
    // comparison below relies on.
    advance(0.2);

    // Zoomed before the hint is typed out: the aim hint takes over the typing.
    zoom_in();
    frames(1);
    EXPECT_FALSE(guide->flag);
    advance(0.15);
    EXPECT_EQ(event_names(), (std::vector<std::string>{zoom_event, aim_event}));
    EXPECT_TRUE(guide->flag_ray);
    // Kept to compare after another second. If the zoom hint were still being typed beside the aim
    // hint, it would have grown by then.
    const std::string zoom_hint_so_far = hint(0);
    EXPECT_FALSE(zoom_hint_so_far.empty());
    EXPECT_LT(zoom_hint_so_far.size(), std::string("Slide the zoom bar up").size());
    EXPECT_TRUE(shown(guide->look_touch_pad));
    EXPECT_TRUE(shown(guide->RotationObject));
    EXPECT_FALSE(shown(guide->Hand));
    EXPECT_FALSE(shown(guide->Slider));
    advance(1);
    EXPECT_EQ(hint(0), zoom_hint_so_far);
    EXPECT_EQ(hint(1), "Drag to aim");
    EXPECT_FALSE(shown(guide->FireButton));

    look_at_target();
    // A few frames with the camera on the target are enough; unlike the zoom step, this one needs
    // no further input.
    frames(3);
    EXPECT_EQ(event_names(), (std::vector<std::string>{zoom_event, aim_event, shoot_event}));
    EXPECT_FALSE(shown(guide->RotationObject));
    for (const Ref<SceneObject>& o : {guide->FireButton, guide->FireArrow,
                                      guide->tutorial_firebtn_outline, guide->next_btn_rim})
        EXPECT_TRUE(shown(o)) << o->name;

    // Still zoomed and on the target: nothing happens twice.
    advance(2);
    EXPECT_EQ(Analytics::events().size(), 3u);
    EXPECT_EQ(hint(2), "Fire");

    // The deciding round puts the overlay away before the result panels come.
    EXPECT_TRUE(shown(guide->ObjectOfTutorial));
    Gun::Active = false;
    frames(1);
    EXPECT_FALSE(shown(guide->ObjectOfTutorial));
}

TEST_F(TutorialLevelTest, ZoomingWhileTheScopeIsHiddenDoesNotAdvance) {
    guide->set_enabled(true);
    // Just past the start of the zoom step, so the hidden scope is the one thing holding the guide
    // back.
    advance(2.1);
    slider->set_value(-10);
    advance(1);
    EXPECT_TRUE(guide->flag);
    EXPECT_EQ(Analytics::count(aim_event), 0);
    // The slider is not touched again. The guide keeps checking, so a zoom made earlier counts as
    // soon as the scope is visible.
    guide->scope->set_active(true);
    advance(0.2);
    EXPECT_EQ(Analytics::count(aim_event), 1);
}

TEST_F(TutorialLevelTest, AimingAtTheTargetBeforeZoomingSkipsNothing) {
    look_at_target();
    guide->set_enabled(true);
    advance(3);
    EXPECT_EQ(event_names(), std::vector<std::string>{zoom_event});
    EXPECT_FALSE(shown(guide->FireButton));
    zoom_in();
    // The camera has been on the target from the start, so once the zoom is done the aim and fire
    // steps follow each other within 0.2 seconds.
    advance(0.2);
    EXPECT_EQ(event_names(), (std::vector<std::string>{zoom_event, aim_event, shoot_event}));
}

TEST_F(TutorialLevelTest, NoGuidedStepsOutsideANewPlayersFirstMission) {
    struct Row {
        int user, level_num;
    };
    // Each row breaks one half of the condition: user 1 on level_num 0, then user 0 on level_num
    // 2. Both values have to be 0 for the guided steps.
    for (const Row row : {Row{1, 0}, Row{0, 2}}) {
        SCOPED_TRACE("user " + std::to_string(row.user) + ", level_num " +
                     std::to_string(row.level_num));
        store = PrefsStore::open_in_memory();
        SetUp(); // a fresh scene and store per row
        // Written after SetUp() and before enabling, so the guide starts with this row's values.
        Prefs::set_int(keys::user, row.user);
        Prefs::set_int(keys::level_num, row.level_num);
        guide->set_enabled(true);
        // Well past the 2.1 seconds by which a guided run has sent its first event, so the empty
        // event list means that no step started.
        advance(3);
        // The panel appears and the pause button goes in this case too; those two changes do not
        // depend on the guided steps.
        EXPECT_TRUE(shown(guide->controller_panel));
        EXPECT_FALSE(shown(guide->buttons_off[0]));
        EXPECT_FALSE(shown(guide->ObjectOfTutorial));
        EXPECT_TRUE(shown(guide->look_touch_pad));
        EXPECT_TRUE(shown(guide->FireButton));
        EXPECT_TRUE(shown(guide->Slider));
        EXPECT_TRUE(Analytics::events().empty());
    }
}

} // namespace
} // namespace veltrane::test
