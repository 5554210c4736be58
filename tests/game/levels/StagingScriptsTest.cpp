// The first-series scripts that stage a scene without reporting: the deal, the bank thief, the
// groups that flee from a bullet, the sirens and the score line.
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/levels/bullet_trigger.h"
#include "game/levels/bullet_trigger_level2.h"
#include "game/levels/bullet_trigger_level3.h"
#include "game/levels/level42work.h"
#include "game/levels/level_14.h"
#include "game/levels/level_14_1.h"
#include "game/levels/level_16.h"
#include "game/levels/level_20.h"
#include "game/levels/level_32.h"
#include "game/levels/level_5.h"
#include "game/levels/level_5_failed.h"
#include "game/levels/level_6.h"
#include "game/missions/mission_briefing_script.h"
#include "game/shop/MyLevelSelection.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

class StagingScriptsTest : public LevelScriptFixture {
protected:
    // The object is shown or hidden before the caller adds a component, so a script added to a
    // hidden prop begins on an inactive object.
    SceneObject* prop(const std::string& name, bool active = true) {
        SceneObject* o = Runtime::create_object(name);
        o->set_active(active);
        return o;
    }
};

TEST_F(StagingScriptsTest,
       TheDealTurnsTheMenToEachOtherAndTheBriefcaseChangesHandsTwelveSecondsOn) {
    SceneObject* seller = person("Seller");
    SceneObject* buyer = person("Buyer");
    // Both statics start at the opposite of what is expected after the first frame, so the checks
    // pass when level_5 itself has written them.
    level_5_failed::check = true; // left open by the last play of the level
    level_5_failed::check1 = false;
    auto* deal = prop("Meeting Volume")->add_component<level_5>();
    deal->animate = {ref(anim(seller)), ref(anim(buyer))};
    deal->civilians = {ref(seller), ref(buyer)};
    // In both pairs entry 0 starts shown and entry 1 hidden. The handover swaps the two states,
    // which the last four checks read.
    deal->brief_case = {ref(prop("Case In Hand")), ref(prop("Case Handed", false))};
    deal->goal = {ref(prop("Marker Seller")), ref(prop("Marker Buyer", false))};
    frames(1);
    EXPECT_FALSE(level_5_failed::check);
    EXPECT_TRUE(level_5_failed::check1);
    EXPECT_TRUE(param(seller, "walk"));
    EXPECT_TRUE(param(buyer, "walk"));

    touch(deal, "Criminal"); // only a civilian opens the deal
    EXPECT_FALSE(param(seller, "hand_shake"));
    touch(deal, "Civilian");
    // Headings of 90 and 270 degrees are half a turn apart, which leaves the two men facing
    // opposite ways along one line.
    EXPECT_NEAR(seller->transform().euler_angles().y, 90, 1e-3);
    EXPECT_NEAR(buyer->transform().euler_angles().y, 270, 1e-3);
    for (SceneObject* man : {seller, buyer}) {
        EXPECT_TRUE(param(man, "waitshift"));
        EXPECT_TRUE(param(man, "hand_shake"));
    }
    // The two steps bracket the delay: at 11.95 seconds the first case is still shown, and at
    // 12.05 the handover has happened.
    advance(11.95);
    EXPECT_TRUE(deal->brief_case[0]->active_self());
    advance(0.1);
    EXPECT_FALSE(param(seller, "hand_shake"));
    EXPECT_FALSE(param(seller, "waitshift"));
    EXPECT_TRUE(param(seller, "shaking_hands_done"));
    EXPECT_FALSE(param(buyer, "hand_shake"));
    EXPECT_TRUE(param(buyer, "waitshift")); // the buyer keeps waiting
    EXPECT_FALSE(deal->brief_case[0]->active_self());
    EXPECT_TRUE(deal->brief_case[1]->active_self());
    EXPECT_FALSE(deal->goal[0]->active_self());
    EXPECT_TRUE(deal->goal[1]->active_self());
}

TEST_F(StagingScriptsTest, TheThiefLoadsThreeSacksAndTheFourthTripDrivesTheCarAway) {
    SceneObject* thief = person("Thief");
    // Starts at 40 degrees so that the headings of 0 and 180 checked below have to come from the
    // volumes.
    thief->transform().set_euler_angles({0, 40, 0});
    auto* car_side = prop("Car Volume")->add_component<level_14>();
    auto* bank_side = prop("Bank Volume")->add_component<level_14_1>();
    // Both scripts drive the same thief and the same shoulder sack, while each has its own list of
    // three: the car's sacks start hidden, the bank's start shown.
    car_side->anim = bank_side->anim = ref(anim(thief));
    car_side->Civilian = bank_side->Civilian = ref(thief);
    car_side->Sack = bank_side->Sack = ref(prop("Shoulder Sack"));
    for (int i = 0; i < 3; ++i) {
        car_side->sacks.push_back(ref(prop("Car Sack " + std::to_string(i), false)));
        bank_side->Sacks.push_back(ref(prop("Bank Sack " + std::to_string(i))));
    }
    car_side->car_civilian = ref(prop("Driver", false));
    car_side->car = ref(prop("Car"));
    car_side->FL = ref(prop("FL"));
    frames(1);
    EXPECT_TRUE(param(thief, "box_jog"));

    // One trip is a car touch followed by a bank touch. The car side turns him to 0, hides the
    // shoulder sack and shows car sack number trip; the bank side turns him to 180, shows the
    // shoulder sack again and hides bank sack number trip. After trip 2 both lists are used up.
    for (int trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        touch(car_side, "bank");
        EXPECT_NEAR(thief->transform().euler_angles().y, 0, 1e-3);
        EXPECT_FALSE(car_side->Sack->active_self());
        EXPECT_TRUE(car_side->sacks[static_cast<size_t>(trip)]->active_self());
        EXPECT_FALSE(car_side->check);
        touch(bank_side, "bank");
        EXPECT_NEAR(thief->transform().euler_angles().y, 180, 1e-3);
        EXPECT_TRUE(car_side->Sack->active_self());
        EXPECT_FALSE(bank_side->Sacks[static_cast<size_t>(trip)]->active_self());
    }
    // A full second after the third trip the car is still at z 0, so loading the last sack does
    // not set it moving.
    advance(1);
    EXPECT_NEAR(car_side->car->transform().position().z, 0, 1e-4);

    // The fourth touch finds all three car sacks shown already. Instead of another sack, the thief
    // disappears, the driver appears and check turns true.
    touch(car_side, "bank");
    EXPECT_FALSE(thief->active_self());
    EXPECT_TRUE(car_side->car_civilian->active_self());
    EXPECT_TRUE(car_side->check);
    advance(1);
    // One second of driving covers 10 units along z. The tolerance of 0.2 equals a fiftieth of a
    // second at that pace, which allows for the frame in which the car starts.
    EXPECT_NEAR(car_side->car->transform().position().z, 10, 0.2);
    // The wheel has turned about its own x axis.
    EXPECT_GT(std::abs(car_side->FL->transform().forward().y), 0.01f);
}

TEST_F(StagingScriptsTest, TalkersFleeFromEveryBulletThroughTheirVolume) {
    SceneObject* a = person("A");
    SceneObject* b = person("B");
    SceneObject* c = person("C");
    auto* group = prop("Talk Volume")->add_component<bullet_trigger>();
    group->anim1 = ref(anim(a));
    group->anim2 = ref(anim(b));
    group->anim3 = ref(anim(c));
    frames(1);
    for (SceneObject* o : {a, b, c})
        EXPECT_TRUE(param(o, "talk"));
    touch(group, "Criminal");
    // A frame passes after the wrong tag just as it does after the bullet, so the negative check
    // gives a reaction the same time to appear.
    frames(1);
    EXPECT_FALSE(anim(a)->is_in_state("Turn Run"));
    touch(group, "Bullet");
    frames(1);
    for (SceneObject* o : {a, b, c})
        EXPECT_TRUE(anim(o)->is_in_state("Turn Run")) << o->name;
}

TEST_F(StagingScriptsTest, TheConcertCrowdFleesAtFourAndTheMarkerSwaps) {
    SceneObject* fans[] = {person("Fan 1"), person("Fan 2"), person("Fan 3")};
    auto* crowd = prop("Crowd Volume")->add_component<bullet_trigger_level2>();
    // These fields take the characters themselves, unlike the fields of the same names in
    // bullet_trigger above, which take their animators.
    crowd->anim1 = ref(fans[0]);
    crowd->anim2 = ref(fans[1]);
    crowd->anim3 = ref(fans[2]);
    crowd->goal_1_1 = ref(prop("Goal 1"));
    crowd->goal_1_2 = ref(prop("Goal 2", false));
    // The first frame inverts the markers: goal 1 was made shown and goal 2 hidden, and now goal 2
    // is the one on display. The bullet swaps them back.
    frames(1);
    EXPECT_FALSE(crowd->goal_1_1->active_self());
    EXPECT_TRUE(crowd->goal_1_2->active_self());
    touch(crowd, "Bullet");
    EXPECT_TRUE(crowd->goal_1_1->active_self());
    EXPECT_FALSE(crowd->goal_1_2->active_self());
    // Read straight after the touch with no frame between, so the speed of 4 is set while the
    // bullet is being handled.
    for (SceneObject* fan : fans)
        EXPECT_FLOAT_EQ(agent(fan)->speed, 4) << fan->name;
}

class RunnersTest : public StagingScriptsTest {
protected:
    void SetUp() override {
        StagingScriptsTest::SetUp();
        first = person("Runner 1");
        second = person("Runner 2");
        // Differs from the 3 and 4 that the script hands out, so finding 2.5 later proves that the
        // timed start leaves this runner's speed alone.
        agent(second)->speed = 2.5f; // the editor's speed
        opening = prop("Runner Volume")->add_component<bullet_trigger_level3>();
        opening->anim1 = ref(first);
        opening->anim2 = ref(second);
        opening->player = ref(prop("Player"));
        opening->cam = ref(prop("Opening Camera"));
        // Runs the script's first frame, so each test begins with the opening in progress: player
        // hidden, camera on and both agents disabled.
        frames(1);
    }
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    bullet_trigger_level3* opening = nullptr;
};

TEST_F(RunnersTest, WithoutABulletOnlyTheSecondRunnerStartsAtFiveSeconds) {
    EXPECT_FALSE(opening->player->active_self());
    EXPECT_TRUE(opening->cam->active_self());
    EXPECT_FALSE(agent(first)->enabled());
    EXPECT_FALSE(agent(second)->enabled());
    // 4.95 and then 0.1 bracket the five-second start of the second runner.
    advance(4.95);
    EXPECT_FALSE(agent(second)->enabled());
    advance(0.1);
    EXPECT_TRUE(agent(second)->enabled());
    EXPECT_FLOAT_EQ(agent(second)->speed, 2.5f);
    EXPECT_TRUE(anim(second)->is_in_state("Turn Run"));
    EXPECT_FALSE(agent(first)->enabled());
    // The first runner already has his speed of 4 although his agent is still disabled; speed and
    // start are set separately.
    EXPECT_FLOAT_EQ(agent(first)->speed, 4);
    // The clock goes from about 5.05 to 7.95 and then to 8.05, which brackets the handover from
    // the opening camera to the player at eight seconds.
    advance(2.9);
    EXPECT_FALSE(opening->player->active_self());
    advance(0.1);
    EXPECT_TRUE(opening->player->active_self());
    EXPECT_FALSE(opening->cam->active_self());
    advance(5);
    EXPECT_FALSE(agent(first)->enabled()); // he waits for a bullet
    touch(opening, "Bullet");
    EXPECT_TRUE(agent(first)->enabled());
    // The late bullet lowers his speed from 4 to 3. The rise to 4 belongs to the five-second step,
    // which is long past by now.
    EXPECT_FLOAT_EQ(agent(first)->speed, 3);
}

TEST_F(RunnersTest, ABulletInTheFirstFiveSecondsStartsBothAtThreeThenTheFirstSpeedsUp) {
    advance(2);
    touch(opening, "Bullet");
    for (SceneObject* r : {first, second}) {
        EXPECT_TRUE(agent(r)->enabled()) << r->name;
        EXPECT_FLOAT_EQ(agent(r)->speed, 3) << r->name;
    }
    // 2 and 3.1 seconds add up to 5.1, just past the five-second step. It raises the first runner
    // from 3 to 4 and leaves the second at 3, as it left him at 2.5 in the test above.
    advance(3.1);
    EXPECT_FLOAT_EQ(agent(first)->speed, 4);
    EXPECT_FLOAT_EQ(agent(second)->speed, 3);
}

class SirenTest : public StagingScriptsTest {
protected:
    void SetUp() override {
        StagingScriptsTest::SetUp();
        central(1);
    }
    // Builds a siren object for any script with a police_siren_sound field. The clip loops, so a
    // siren found silent was stopped and did not simply run out.
    template <class Script> Script* siren(const std::string& name) {
        SceneObject* o = prop(name);
        auto* sound = o->add_component<AudioSource>();
        sound->clip = "siren";
        sound->loop = true;
        auto* s = o->add_component<Script>();
        s->police_siren_sound = ref(sound);
        return s;
    }
};

TEST_F(SirenTest, TheSirenPlaysUntilTheMissionIsDecidedAndStopsOnce) {
    auto* police = siren<level_6>("Police");
    auto* street = siren<level_32>("Street Siren");
    frames(2);
    EXPECT_EQ(level_6::instance.get(), police);
    EXPECT_TRUE(police->police_siren_sound->is_playing());
    counter->flag = false; // the completion check has disarmed
    frames(1);
    EXPECT_TRUE(police->flag);
    EXPECT_FALSE(police->police_siren_sound->is_playing());
    // Playing it again by hand tells a single stop from a rule that stops it each frame: the
    // mission is still decided, yet two more frames leave the sound on.
    police->police_siren_sound->play(); // stopped once: the rule does not stop it again
    frames(2);
    EXPECT_TRUE(police->police_siren_sound->is_playing());
    EXPECT_TRUE(street->police_siren_sound->is_playing()); // this one is never stopped
}

TEST_F(SirenTest, BeingSpottedStopsTheSirenWithoutSettingItsFlag) {
    struct Row {
        int level_num;
        bool level_16_stops, level_20_stops;
    };
    // Each script reacts to the level_num one below the number in its name: 15 silences level_16
    // and 19 silences level_20. The row with 14 matches neither, so both sirens play on.
    for (const Row row : {Row{15, true, false}, Row{19, false, true}, Row{14, false, false}}) {
        SCOPED_TRACE(row.level_num);
        // Sets the fixture up again for each row, so the two sirens checked below are new and a
        // stop from the previous row cannot be mistaken for one in this row.
        SetUp();
        Prefs::set_int(keys::level_num, row.level_num);
        MyLevelSelection::game_mode_number = 0;
        auto* police = siren<level_16>("Police");
        auto* security = siren<level_20>("Security");
        frames(2);
        // Enabling the fixture's controller is what counts as being spotted here. Until this line
        // both sirens have been left to play for two frames.
        ai->set_enabled(true);
        advance(0.1);
        EXPECT_EQ(police->police_siren_sound->is_playing(), !row.level_16_stops);
        EXPECT_EQ(security->police_siren_sound->is_playing(), !row.level_20_stops);
        // A difference from level_6, whose flag turns true when the decided mission stops its
        // siren.
        EXPECT_FALSE(police->flag);
        EXPECT_FALSE(security->flag);
    }
}

TEST_F(StagingScriptsTest, TheScoreLineShowsTheStoredTotal) {
    // The loader stays asleep; only its score line is used.
    auto* loader = prop("Mission Briefing", false)->add_component<mission_briefing_script>();
    // Assigned by hand because the loader's object is inactive; level42work reaches the score line
    // through this static.
    mission_briefing_script::instance = ref(loader);
    loader->score_text = ref(prop("Score")->add_component<Text>());
    // Switched off first, so finding it enabled afterwards shows that level42work did it.
    loader->score_text->set_enabled(false);
    prop("Arcade Score")->add_component<level42work>();
    frames(2);
    EXPECT_TRUE(loader->score_text->enabled());
    EXPECT_EQ(loader->score_text->text, "Score 0");
    // Changes the stored total after the line has been written once, so the text must be refreshed
    // while the scene runs and not just at the start.
    Prefs::set_int(keys::total_score, 300);
    frames(1);
    EXPECT_EQ(loader->score_text->text, "Score 300");
}

} // namespace
} // namespace veltrane::test
