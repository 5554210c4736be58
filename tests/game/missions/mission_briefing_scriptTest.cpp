/*
 * Checks how the briefing loader picks a level template, copies it into the scene, places the
 * player and fills the briefing texts. A test stores the progress keys first and then activates
 * the loader's object, which makes the copy at once; the texts follow a frame later, and the short
 * briefing is typed out over time. Closing the panel is tested on both sides of the two-second
 * freeze of the level's objects.
 */
#include "game/missions/mission_briefing_script.h"

#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/Keys.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltrane::test {
namespace {

class BriefingTest : public MissionFixture {
protected:
    // A loader with a default template and one template per campaign and arcade mission.
    mission_briefing_script* loader() {
        SceneObject* o = Runtime::create_object("Loader");
        // The object is handed out inactive, and activating it is the test's own step. Prefs and
        // mode must be set before that, as the choice of level is made on activation.
        o->set_active(false); // fields first, as a scene file sets them
        auto* l = o->add_component<mission_briefing_script>();
        // The references hold plain pointers to templates owned by the fixture, which must stay
        // alive as long as the loader uses them. Both campaign entries share one template, so a
        // clone's name tells the campaign from the tutorial but not one index from the other;
        // `val` and the texts do that.
        l->default_level = TemplateRef{"Tutorial", tutorial.get()};
        l->Levels = {TemplateRef{"Level_1", campaign.get()},
                     TemplateRef{"Level_2", campaign.get()}};
        l->Levels_arcade = {TemplateRef{"Arcade_1", arcade.get()}};
        l->short_briefing_strings = {"one", "two"};
        l->mission_number_text = ref(text_object("Number"));
        l->mission_short_briefing = ref(text_object("Short"));
        l->mission_detail_briefing = ref(text_object("Detail"));
        l->TargetText = ref(text_object("Target Text"));
        l->StealthButton = ref(Runtime::create_object("StealthButton"));
        l->player = ref(Runtime::create_object("player"));
        return l;
    }
    SceneObject* text_object(const std::string& name) {
        SceneObject* o = Runtime::create_object(name);
        o->add_component<Text>();
        return o;
    }
    static std::string text(const Ref<SceneObject>& o) { return o->get_component<Text>()->text; }

    // A level template: the three marks and the mission, never live.
    std::unique_ptr<SceneObject> make_template(const std::string& name, Vec3 stand) {
        // Builds the level live, keeps a detached clone and destroys the original. The marks'
        // order matters, since child(2) below has to be Stand. The frame at the end lets the
        // removal take effect, so no stray live level with a mission component remains when a
        // loader starts.
        SceneObject* live = Runtime::create_object(name);
        for (const char* mark : {"CameraStart", "LookAt", "Stand"})
            Runtime::create_object(mark, live);
        live->child(2)->transform().set_position(stand);
        live->add_component<mission_initial_work>();
        auto kept = Runtime::clone_tree(*live, name);
        Runtime::destroy(live);
        frames(1);
        return kept;
    }

    void SetUp() override {
        MissionFixture::SetUp();
        // Each template stands at its own x, 1, 2 or 3, so the player's position shows which one
        // was copied.
        tutorial = make_template("Tutorial", {1, 0, 0});
        campaign = make_template("Level_2", {2, 0, 0});
        arcade = make_template("Arcade_1", {3, 0, 0});
    }

    std::unique_ptr<SceneObject> tutorial, campaign, arcade;
};

TEST(BriefingLabel, MissionNumberWithTwoDigits) {
    // The index is raised by one and padded to two digits: 0 gives 01, and 34 gives 35 with no
    // padding.
    EXPECT_EQ(mission_briefing_script::mission_number_label(0), "mission 01");
    EXPECT_EQ(mission_briefing_script::mission_number_label(6), "mission 07");
    EXPECT_EQ(mission_briefing_script::mission_number_label(34), "mission 35");
}

TEST_F(BriefingTest, ANewPlayerAlwaysGetsTheTutorialWithItsFixedTexts) {
    // Index 1 would select the second campaign mission. The tutorial mark is not set, and that
    // outweighs the index.
    Prefs::set_int(keys::level_num, 1);
    mission_briefing_script* l = loader();
    l->object().set_active(true);
    ASSERT_TRUE(l->mylevel);
    EXPECT_EQ(l->mylevel->name, "Tutorial(Clone)");
    EXPECT_EQ(l->player->transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(mission_initial_work::instance.get(),
              l->mylevel->get_component<mission_initial_work>());
    frames(1);
    EXPECT_EQ(text(l->mission_number_text), "Tutorial");
    EXPECT_EQ(text(l->TargetText), "Target: Grey Jacket");
}

TEST_F(BriefingTest, APlayerPastTheTutorialGetsTheModesTemplateAndTexts) {
    // The tutorial mark alone ends the forced tutorial, so the same index 1 now selects Level_2.
    Prefs::set_int(keys::Tutorial_lvl1, 1);
    Prefs::set_int(keys::level_num, 1);
    mission_briefing_script* l = loader();
    l->object().set_active(true);
    EXPECT_EQ(l->mylevel->name, "Level_2(Clone)");
    EXPECT_EQ(l->val, 1);
    frames(1);
    EXPECT_EQ(text(l->mission_number_text), "mission 02");
    advance(0.2);
    EXPECT_EQ(text(l->mission_short_briefing), "two"); // typed out by now
    EXPECT_FALSE(l->StealthButton->active_self());     // level_num 1: hidden
}

TEST_F(BriefingTest, AMissionIndexPastTheListCopiesNothingAndGoesOn) {
    Prefs::set_int(keys::user, 1);
    MyLevelSelection::game_mode_number = 1;
    // The arcade list has one entry, so index 5 lies past its end. The `user` key set above keeps
    // the tutorial from stepping in, and `mylevel` has to stay empty.
    Prefs::set_int(keys::level_num_arcade, 5);
    Prefs::set_int(keys::level_num, 3);
    mission_briefing_script* l = loader();
    l->object().set_active(true);
    EXPECT_FALSE(l->mylevel);
    frames(1);
    EXPECT_TRUE(l->StealthButton->active_self()); // the campaign key, 3
}

TEST_F(BriefingTest, ClosingTheBriefingEarlyCancelsTheFreeze) {
    Prefs::set_int(keys::user, 1);
    mission_briefing_script* l = loader();
    l->object().set_active(true);
    SceneObject* prop = Runtime::create_object("Prop");
    // The list is filled through the mission of the copied level, after activation, because that
    // mission does not exist earlier.
    mission_initial_work::instance->objects_of_levels = {ref(prop)};
    advance(1);
    l->briefing_panel_off();
    // Three seconds have now passed since activation, so a freeze that was still pending at two
    // seconds would have switched the prop off.
    advance(2);
    EXPECT_TRUE(prop->active_self());
    EXPECT_FALSE(l->briefing_bool);

    // Builds the scene again for the late case. The progress store is a member that SetUp does not
    // replace, so `user` is still 1 and need not be set again.
    SetUp();
    mission_briefing_script* late = loader();
    late->object().set_active(true);
    SceneObject* other = Runtime::create_object("Prop");
    mission_initial_work::instance->objects_of_levels = {ref(other)};
    advance(2.1);
    EXPECT_FALSE(other->active_self()); // frozen 2 s in
    // Closing after the freeze has to undo it, where closing before it merely cancels it.
    late->briefing_panel_off();
    EXPECT_TRUE(other->active_self());
}

} // namespace
} // namespace veltrane::test
