/*
 * Plays the opening of a mission from end to end on a scene built by hand: a hand clip runs, the
 * game freezes on a tap prompt, and the tap leads to the rifle view. Each test writes its saved
 * keys first and then calls the builder, because activating the host is what makes the script act
 * on them. From there a test either lets frames pass or calls the script's public methods
 * directly. The builder refills the fixture's pointers on every call, so checks made inside a loop
 * concern the newest scene only.
 */
#include "game/levels/HandAnimationScript.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/levels/TutorialLevel.h"
#include "game/state/Keys.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::test {
namespace {

// One second long, with a single track whose scale grows in y from 0 at the start to 1 at the end.
// The length matters to the half-speed check, where clip time is compared with elapsed time.
AnimationClip clip(const std::string& name) {
    AnimationClip c;
    c.name = name;
    c.length = 1;
    c.tracks.push_back(ClipTrack{});
    c.tracks.back().scale = {{0, {1, 0, 1}}, {1, {1, 1, 1}}};
    return c;
}

// The opening on the loader's object next to the switched-off guided steps.
class HandAnimationScriptTest : public MissionFixture {
protected:
    // Creation happens on activation, once the fields are set as a scene file sets them.
    HandAnimationScript* opening(bool create = true) {
        host = Runtime::create_object("Mission Briefing");
        // The host must be inactive before the script is added. Otherwise the script would be
        // created with its references still empty, before the lines below fill them.
        host->set_active(false);
        auto* h = host->add_component<HandAnimationScript>();
        guide = host->add_component<TutorialLevel>();
        // Starts disabled, so finding it enabled later shows that the script switched it on.
        guide->set_enabled(false);
        h->HandAnimationCamera = ref(Runtime::create_object("Hand Opening"));
        h->HandAnimationObject = ref(Runtime::create_object("Hand", h->HandAnimationCamera.get()));
        hand_clips = h->HandAnimationObject->add_component<ClipPlayer>();
        hand_clips->clips.push_back(clip("HandAnimation"));
        h->TargetImage = ref(Runtime::create_object("Photo", h->HandAnimationObject.get()));
        photo = h->TargetImage->add_component<Image>();
        // This name is not in the image list below, so a photo still showing it was left untouched
        // by the script.
        photo->sprite = "blank";
        // Two entries make 0 and 1 the valid mission indexes; 2 is the first one past the end.
        h->ImagesOfTarget = {"robert", "cap"};
        h->TapAnywhere = ref(Runtime::create_object("Tap Anywhere"));
        h->TapAnywhere->set_active(false);
        tap = Runtime::create_object("Slide Button", h->TapAnywhere.get())->add_component<Button>();
        tap->interactable = false;
        h->SlideButton = ref(tap);
        h->BlackShade = ref(Runtime::create_object("Black Shade"));
        h->BlackShade->set_active(false);
        h->GunViewCamera = ref(Runtime::create_object("GunView"));
        h->GunViewCamera->set_active(false);
        zoom = Runtime::create_object("Zoom Slider")->add_component<Slider>();
        zoom->interactable = false;
        h->ZoomSlider = ref(zoom);
        // Last step on purpose: by now every reference is set and each part is in its starting
        // state.
        if (create) host->set_active(true);
        return h;
    }
    // Frames while the game may stand still (game time would never reach a goal).
    void real_seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    SceneObject* host = nullptr;
    TutorialLevel* guide = nullptr;
    ClipPlayer* hand_clips = nullptr;
    Image* photo = nullptr;
    Button* tap = nullptr;
    Slider* zoom = nullptr;
};

TEST_F(HandAnimationScriptTest, FreezesOnThePromptAndTheTapBringsTheRifleUpTwoSecondsLater) {
    HandAnimationScript* h = opening();
    EXPECT_EQ(HandAnimationScript::instance.get(), h);
    EXPECT_EQ(photo->sprite, "robert");
    EXPECT_TRUE(hand_clips->is_playing("HandAnimation"));
    // 60 frames are one second, and at half speed the clip has then covered 0.5 of its 1 second.
    real_seconds(1);
    EXPECT_NEAR(hand_clips->clip_time(), 0.5f, 0.02f); // half speed
    // 27 more frames bring the total to 1.45 s, just short of the freeze; the 6 frames after the
    // next checks bring it to 1.55 s, just past it. Together they pin the freeze to about 1.5 s.
    real_seconds(0.45f);
    EXPECT_EQ(Time::time_scale, 1);
    EXPECT_FALSE(h->TapAnywhere->active_self());
    real_seconds(0.1f);
    EXPECT_EQ(Time::time_scale, 0);
    EXPECT_TRUE(h->TapAnywhere->active_self());
    EXPECT_TRUE(tap->interactable);

    real_seconds(5); // frozen: nothing comes
    EXPECT_FALSE(h->gun_on_for_crosshair);
    EXPECT_FALSE(guide->enabled());

    // Called directly in place of a press on the button. Time must run again before the steps
    // below, since they wait in game time.
    h->SetTimeScaleOne();
    EXPECT_EQ(Time::time_scale, 1);
    EXPECT_FALSE(h->TapAnywhere->active_self());
    EXPECT_FALSE(tap->object().active_self());
    // 1.9 s after the tap nothing has changed yet; the further 0.2 s crosses the two-second mark.
    advance(1.9);
    EXPECT_FALSE(h->BlackShade->active_self());
    advance(0.2);
    EXPECT_TRUE(h->BlackShade->active_self());
    EXPECT_TRUE(h->GunViewCamera->active_self());
    EXPECT_FALSE(h->HandAnimationCamera->active_self());
    EXPECT_FALSE(h->HandAnimationObject->active_self());
    EXPECT_TRUE(zoom->interactable);
    EXPECT_TRUE(h->gun_on_for_crosshair);
    EXPECT_TRUE(guide->enabled());
}

TEST_F(HandAnimationScriptTest, ThePhotoFollowsTheCampaignMissionWithinTheList) {
    struct Row {
        int level_num;
        const char* sprite;
    };
    // Index 1 picks the second name, while 2 and -1 fall outside the list and leave the photo as
    // it was. The clip has to play in all three cases, so a bad index must not stop the opening.
    for (const Row row : {Row{1, "cap"}, Row{2, "blank"}, Row{-1, "blank"}}) {
        SCOPED_TRACE(row.level_num);
        Prefs::set_int(keys::level_num, row.level_num);
        opening();
        EXPECT_EQ(photo->sprite, row.sprite);
        EXPECT_TRUE(hand_clips->is_playing("HandAnimation"));
    }
}

TEST_F(HandAnimationScriptTest, TheRifleUpStartsTheGuidedStepsOnlyWhileBothTutorialKeysAreClear) {
    struct Row {
        int tutorial, tutorial_lvl1;
        bool guided;
    };
    // One key set to 1 is enough to keep the guided steps off, whichever of the two it is. The
    // crosshair flag is expected in every row, because the rifle comes up regardless.
    for (const Row row : {Row{0, 0, true}, Row{1, 0, false}, Row{0, 1, false}}) {
        SCOPED_TRACE("Tutorial " + std::to_string(row.tutorial) + ", Tutorial_lvl1 " +
                     std::to_string(row.tutorial_lvl1));
        Prefs::set_int(keys::Tutorial, row.tutorial);
        Prefs::set_int(keys::Tutorial_lvl1, row.tutorial_lvl1);
        HandAnimationScript* h = opening();
        // Calling this directly skips the freeze and the two-second wait.
        h->gun_up();
        EXPECT_TRUE(h->gun_on_for_crosshair);
        EXPECT_EQ(guide->enabled(), row.guided);
    }
}

TEST_F(HandAnimationScriptTest, TheRifleUpPlaysTheOpeningOfTheEquippedRifle) {
    struct Row {
        int gun;
        bool bought_model;
    };
    // Gun 0 must animate the model tagged gun_used2, and gun 3 the one tagged gun_used. Both
    // models exist in each round, so the test also sees that the other one stays still.
    for (const Row row : {Row{0, false}, Row{3, true}}) {
        SCOPED_TRACE(row.gun);
        Prefs::set_int(keys::gun, row.gun);
        SceneObject* bought = Runtime::create_object("Bought");
        bought->tag = "gun_used";
        SceneObject* starting = Runtime::create_object("Starting");
        starting->tag = "gun_used2";
        for (SceneObject* model : {bought, starting})
            model->add_component<ClipPlayer>()->clips.push_back(clip("StartGunAnimation"));
        opening()->gun_up();
        EXPECT_EQ(bought->get_component<ClipPlayer>()->is_playing("StartGunAnimation"),
                  row.bought_model);
        EXPECT_EQ(starting->get_component<ClipPlayer>()->is_playing("StartGunAnimation"),
                  !row.bought_model);
        // Both models go before the next round, so that its new pair is the only one carrying
        // these tags.
        Runtime::destroy(bought);
        Runtime::destroy(starting);
        frames(1);
    }
}

TEST_F(HandAnimationScriptTest, AReturningPlayerGetsNoOpeningAndNoFreeze) {
    Prefs::set_int(keys::user, 1);
    Prefs::set_int(keys::Tutorial_lvl1, 1);
    HandAnimationScript* h = opening();
    EXPECT_FALSE(h->HandAnimationCamera->active_self());
    EXPECT_FALSE(h->HandAnimationObject->active_self());
    // Four seconds is well past the 1.5 s at which the first test freezes, so a time scale still
    // at 1 means the freeze was never started.
    advance(4);
    EXPECT_EQ(Time::time_scale, 1);
    EXPECT_FALSE(h->TapAnywhere->active_self());
    EXPECT_FALSE(guide->enabled());
    // With the default mission index the first test gets "robert" here, so "blank" shows that
    // choosing the photo was skipped too.
    EXPECT_EQ(photo->sprite, "blank");
}

} // namespace
} // namespace veltrane::test
