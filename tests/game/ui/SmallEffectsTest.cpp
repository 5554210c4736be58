// The small interface and scene effects: a gliding button, a self-hiding panel, a timed removal,
// a pulsing light, a pose raised at creation, a one-shot placement and the trigger tagger.
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/ui/RectLayout.h"
#include "game/ui/DestroyObject.h"
#include "game/ui/LightBehaviorAuto.h"
#include "game/ui/MyTween.h"
#include "game/ui/move_image_code.h"
#include "game/ui/onAnimatoionOnStartOfAnimator.h"
#include "game/ui/sample.h"
#include "game/ui/self_off.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veltrane::test {
namespace {

class SmallEffectsTest : public RuntimeFixture {
protected:
    // Runs whole frames until the given game time has passed, so it can overshoot by part of a
    // frame. The tests therefore check a little before and after a deadline, not on it. The 1e-9
    // keeps rounding in the summed time from costing an extra frame.
    void advance(double seconds) {
        const double until = Time::time + seconds;
        while (Time::time + 1e-9 < until)
            frames(1);
    }
};

TEST_F(SmallEffectsTest, APanelHidesItselfAfterTheSameDelayEachTimeItIsShown) {
    SceneObject* panel = Runtime::create_object("Headshot Panel");
    panel->set_active(false);
    panel->add_component<self_off>()->self_off_val = 1.5f;
    // The second showing proves that the delay is armed by activation and not just once when the
    // component is created.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        panel->set_active(true);
        advance(1.4);
        EXPECT_TRUE(panel->active_self());
        advance(0.2);
        EXPECT_FALSE(panel->active_self());
        advance(1);
    }
    // Shown again before the delay ran out: the wait starts over.
    panel->set_active(true);
    advance(1);
    panel->set_active(false);
    panel->set_active(true);
    // This ends 2 s after the first showing but 1 s after the second. A wait left over from the
    // first would have hidden the panel at 1.5 s.
    advance(1);
    EXPECT_TRUE(panel->active_self());
    advance(0.6);
    EXPECT_FALSE(panel->active_self());
}

TEST_F(SmallEffectsTest, AnObjectRemovesItselfAfterItsTime) {
    SceneObject* smoke = Runtime::create_object("Smoke");
    smoke->add_component<DestroyObject>()->Time = 2;
    // The Ref turns false once the object is gone, so it can be tested after the removal, when the
    // raw pointer may no longer be used.
    const Ref<SceneObject> alive = ref(smoke);
    advance(1.9);
    EXPECT_TRUE(alive);
    advance(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(SmallEffectsTest, ALightPulsesAlongItsCurveAndStartsOverEachCycle) {
    SceneObject* lamp = Runtime::create_object("Siren Light");
    Light* light = lamp->add_component<Light>();
    auto* pulse = lamp->add_component<LightBehaviorAuto>();
    pulse->LightCurve.keys = {{0, 1}, {1, 3}}; // ends above where it starts
    // One cycle takes 2 s and the curve value is divided by 2, so the intensity climbs from 0.5 to
    // 1.5. After 1 s the curve is read at 0.5, where it is 2, which gives 1.0.
    pulse->GraphScaleX = 2;
    pulse->GraphScaleY = 2;
    EXPECT_EQ(pulse->lightSource.get(), light);
    advance(1);
    EXPECT_NEAR(light->intensity, 1.0f, 0.05f); // curve(0.5) / 2
    float highest = 0;
    bool jumped_back = false;
    float last = light->intensity;
    // The loop has to run past the end of a cycle, or neither the peak nor the restart would be
    // seen.
    for (int i = 0; i < 150; ++i) {
        frames(1);
        highest = std::max(highest, light->intensity);
        // The curve only rises, so a fall this large within one frame can only be the restart,
        // which drops from about 1.5 to 0.5.
        if (light->intensity < last - 0.5f) {
            jumped_back = true;
            EXPECT_NEAR(light->intensity, 0.5f, 0.05f); // back at the start value
        }
        last = light->intensity;
    }
    EXPECT_TRUE(jumped_back);
    EXPECT_NEAR(highest, 1.5f, 0.02f);
}

TEST_F(SmallEffectsTest, ALightWithAZeroScaleKeepsItsIntensity) {
    SceneObject* lamp = Runtime::create_object("Lamp");
    Light* light = lamp->add_component<Light>();
    light->intensity = 0.7f;
    auto* pulse = lamp->add_component<LightBehaviorAuto>();
    pulse->LightCurve.keys = {{0, 1}, {1, 3}};
    // The curve value is divided by this scale, so zero has no usable result and the light must
    // keep the intensity it had.
    pulse->GraphScaleY = 0;
    frames(10);
    EXPECT_FLOAT_EQ(light->intensity, 0.7f);
}

TEST_F(SmallEffectsTest, AButtonGlidesIntoPlaceAndFollowsAMovingTarget) {
    SceneObject* spot = Runtime::create_object("Spot");
    auto* target = spot->add_component<RectLayout>();
    target->anchored_position = {300, -40};
    SceneObject* button = Runtime::create_object("Play Button");
    // Kept off until the target is linked. Activation then starts the glide and finds the button's
    // own layout, both checked before a frame has run.
    button->set_active(false);
    auto* rect = button->add_component<RectLayout>();
    rect->anchored_position = {-500, -40};
    auto* glide = button->add_component<move_image_code>();
    glide->toward_point = ref(target);
    button->set_active(true);
    EXPECT_TRUE(glide->move_bool);
    EXPECT_EQ(glide->faceButton.get(), rect);
    // A few frames in, the button must be strictly between start and target, which rules out a
    // jump straight to the end.
    frames(6);
    const float early = rect->anchored_position.x;
    EXPECT_GT(early, -500);
    EXPECT_LT(early, 300);
    advance(2);
    EXPECT_NEAR(rect->anchored_position.x, 300, 1);
    EXPECT_NEAR(rect->anchored_position.y, -40, 1);
    float max_x = -1e9f;
    // Moved after the button has settled, so the component must go on reading the target's
    // position after arriving.
    target->anchored_position = {100, 60};
    for (int i = 0; i < 120; ++i) {
        frames(1);
        max_x = std::max(max_x, rect->anchored_position.x);
    }
    EXPECT_NEAR(rect->anchored_position.x, 100, 1);
    EXPECT_NEAR(rect->anchored_position.y, 60, 1);
    EXPECT_LE(max_x, 300.5f); // eased back without overshooting the old place
}

TEST_F(SmallEffectsTest, APoseIsRaisedWhenTheObjectIsCreated) {
    SceneObject* extra = Runtime::create_object("Extra");
    // Off until the controller and the parameter name are in place, because the component raises
    // the named bool when the object starts.
    extra->set_active(false);
    auto* anim = extra->add_component<Animator>();
    std::string error;
    ASSERT_TRUE(anim->set_controller("character", error)) << error;
    extra->add_component<onAnimatoionOnStartOfAnimator>()->NameOfAnim = "Praying";
    EXPECT_FALSE(anim->get_bool("Praying"));
    extra->set_active(true);
    frames(1);
    EXPECT_TRUE(anim->get_bool("Praying"));
}

TEST_F(SmallEffectsTest, AOneShotPlacementMovesOnceAndThenStays) {
    frames(1); // a frame's time to smooth over
    SceneObject* prop = Runtime::create_object("Sign");
    prop->set_active(false);
    auto* place = prop->add_component<MyTween>();
    place->from = {0, 0, 0};
    place->to = {10, 0, 0};
    prop->set_active(true);
    frames(1);
    const float x = prop->transform().local_position().x;
    // A step of some size but under a tenth of the way shows that the smoothing ran once. The 30
    // frames that follow must add nothing, although the prop is still far from its goal of 10.
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 1); // one step of a 0.3 s smoothing, not the whole way
    frames(30);
    EXPECT_FLOAT_EQ(prop->transform().local_position().x, x);
}

TEST_F(SmallEffectsTest, TheTriggerIsTaggedAsThePlayerOnceItAppears) {
    // The tagger starts with nothing to find, so it has to keep looking over the following frames.
    // Once the object is active, it is stored in ta and given the tag.
    auto* tagger = Runtime::create_object("Tagger")->add_component<sample>();
    frames(5);
    EXPECT_FALSE(tagger->ta);
    SceneObject* trigger = Runtime::create_object("Trigger");
    trigger->set_active(false);
    frames(3); // hidden objects are not found
    EXPECT_FALSE(tagger->ta);
    trigger->set_active(true);
    frames(2);
    EXPECT_EQ(tagger->ta.get(), trigger);
    EXPECT_EQ(trigger->tag, "Player");
}

} // namespace
} // namespace veltrane::test
