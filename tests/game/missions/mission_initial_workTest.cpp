/*
 * Checks the calls by which a level's mission component reaches its characters and objects: making
 * them run, killing passive enemies, halting, freezing and showing objective markers. The fixture
 * adds an empty mission to the scene, and a test fills its lists before making a call. Some
 * effects are immediate and others are delayed, so the delayed ones are checked shortly before and
 * shortly after their time.
 */
#include "game/missions/mission_initial_work.h"

#include "engine/platform/Prefs.h"
#include "game/characters/Behaviour_AI.h"
#include "game/characters/RotateTyre.h"
#include "game/state/Keys.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

class BroadcastTest : public MissionFixture {
protected:
    // Registers the new character in `all_humans`, the list that run_fun() goes through. `capable`
    // sets all three abilities together, so an incapable member differs from a capable one in
    // nothing else.
    Behaviour_AI* human(const std::string& name, int hp, bool capable) {
        SceneObject* o = character(name, "Untagged", hp);
        auto* controller = o->add_component<Behaviour_AI>();
        controller->can_run = controller->can_getscared = controller->can_shoot = capable;
        mission->all_humans.emplace_back(o);
        return controller;
    }
    mission_initial_work* mission = nullptr;
    void SetUp() override {
        MissionFixture::SetUp();
        mission = level();
    }
};

TEST_F(BroadcastTest, RunReachesOnlyLivingCapableMembers) {
    Behaviour_AI* runner = human("Runner", 100, true);
    Behaviour_AI* unable = human("Unable", 100, false);
    Behaviour_AI* headshot = human("Headshot", -1, true); // 200 - 201: dead, not "alive"
    Behaviour_AI* passive = human("Passive", 100, true);
    // Health stays at 100 here, so the death flag by itself must be enough to leave a character
    // out.
    passive->death = true;
    SceneObject* removed = character("Removed", "Untagged");
    mission->all_humans.emplace_back(removed);
    // The list keeps its reference to the removed object, and the next line adds an empty one. The
    // broadcast has to step over both and still reach the living.
    Runtime::destroy(removed);
    mission->all_humans.emplace_back(nullptr);
    frames(1); // the removal takes effect

    mission->run_fun();
    EXPECT_TRUE(runner->run);
    EXPECT_FALSE(unable->run);
    EXPECT_FALSE(headshot->run);
    EXPECT_FALSE(passive->run);
}

TEST_F(BroadcastTest, PassiveDeathIsLateForThoseMarkedSo) {
    SceneObject* a = character("Early", "Untagged");
    SceneObject* b = character("Late", "Untagged");
    // character() has already added a Head as child 0, so these four become children 1 to 4, and
    // child(3) in the checks is the one named "child2". They start switched off to make the change
    // visible.
    for (SceneObject* o : {a, b})
        for (int i = 0; i < 4; ++i)
            Runtime::create_object("child" + std::to_string(i), o)->set_active(false);
    a->add_component<Behaviour_AI>();
    b->add_component<Behaviour_AI>()->can_die_with_passive = true;
    mission->pasive_enemy = {ref(a), ref(b)};
    mission->passive_enemy_death_fun();
    EXPECT_TRUE(a->get_component<Behaviour_AI>()->death);
    EXPECT_TRUE(a->child(3)->active_self());
    EXPECT_FALSE(b->get_component<Behaviour_AI>()->death);
    // The death of the marked enemy falls between 1.4 and 1.6 seconds after the call, while the
    // unmarked one has died at once.
    advance(1.4);
    EXPECT_FALSE(b->get_component<Behaviour_AI>()->death);
    advance(0.2);
    EXPECT_TRUE(b->get_component<Behaviour_AI>()->death);
    EXPECT_TRUE(b->child(3)->active_self());
}

TEST_F(BroadcastTest, HaltEveryoneStopsCharactersFourSecondsLater) {
    Behaviour_AI* walker = human("Walker", 100, true);
    walker->walk_fun();
    mission->halt_everyone();
    // Brackets the four seconds: still walking at 3.9, stopped by 4.1.
    advance(3.9);
    EXPECT_TRUE(walker->walk);
    advance(0.2);
    EXPECT_FALSE(walker->walk);
}

TEST_F(BroadcastTest, FreezeSwitchesLevelObjectsAndTheTyresOfIndexSixteenOnly) {
    SceneObject* prop = Runtime::create_object("Prop");
    SceneObject* tyre = Runtime::create_object("Tyre");
    auto* spin = tyre->add_component<RotateTyre>();
    mission->objects_of_levels = {ref(prop)};
    mission->tyrelvl17_1 = ref(tyre);
    // Index 15 is the control: the prop freezes but the tyre goes on spinning. At 16 both stop.
    // The redo at the end of a pass switches everything on again, so the second pass starts from
    // the same state as the first.
    for (int level : {15, 16}) {
        Prefs::set_int(keys::level_num, level);
        mission->initial_behaviours();
        EXPECT_FALSE(prop->active_self());
        EXPECT_FALSE(mission->disable_enable_bool);
        EXPECT_EQ(spin->enabled(), level != 16) << level;
        mission->initial_behaviours_redo();
        EXPECT_TRUE(prop->active_self());
        EXPECT_TRUE(spin->enabled());
        EXPECT_TRUE(mission->disable_enable_bool);
    }
}

TEST_F(BroadcastTest, ObjectiveIndicatorsComeFromTheFirstChildOfEachHuman) {
    SceneObject* target = character("Target", "Criminal");
    // The marker is the Head that character() made as the first child. It is switched off so that
    // being shown can be told from having been on all along.
    SceneObject* marker = target->child(0);
    marker->set_active(false);
    mission->indicator_bool = true;
    mission->humans = {ref(target)};
    mission->indicator.resize(2); // longer than `humans`: the extra entry stays empty
    // The first mission before the tutorial mark: filled, but left off.
    mission->indicator_work_fun();
    EXPECT_EQ(mission->indicator[0], marker);
    EXPECT_FALSE(marker->active_self());
    // The index is still 0, so the tutorial mark is the one thing that changed between the two
    // calls, and it alone makes the marker appear.
    Prefs::set_int(keys::Tutorial_lvl1, 1);
    mission->indicator_work_fun();
    EXPECT_TRUE(marker->active_self());
}

} // namespace
} // namespace veltrane::test
