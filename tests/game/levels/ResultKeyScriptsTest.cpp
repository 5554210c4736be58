// The first-series scripts that report over the result key: the blast, the escape, the bomber
// and the car-chase watcher.
#include "engine/physics/BoxCollider.h"
#include "game/levels/level_10.h"
#include "game/levels/level_11.h"
#include "game/levels/level_12.h"
#include "game/levels/level_17.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

// Each script here reports by writing a word under the result key, which the fixture sets to
// "null" beforehand. Tests deliver contacts with touch() or destroy objects, then read the word
// back with result().
class ResultKeyScriptsTest : public LevelScriptFixture {
protected:
    // A bare named object whose active state the test picks, often the reverse of what the script
    // should set on its first frame.
    SceneObject* prop(const std::string& name, bool active = true) {
        SceneObject* o = Runtime::create_object(name);
        o->set_active(active);
        return o;
    }
};

TEST_F(ResultKeyScriptsTest,
       TheBlastReportsFifteenSecondsAfterThePlayerAndEveryContactReportsAgain) {
    // The building starts hidden and the other props visible, so each check after the first frame
    // proves a change made by the script.
    auto* blast = prop("Blast")->add_component<level_10>();
    blast->Explosion_1 = ref(prop("Explosion 1"));
    blast->fire1 = ref(prop("Fire 1"));
    blast->building_1 = ref(prop("Building", false));
    blast->building_2 = ref(prop("Ruin"));
    blast->cam = ref(prop("Blast Camera"));
    frames(1);
    EXPECT_FALSE(blast->Explosion_1->active_self());
    EXPECT_FALSE(blast->fire1->active_self());
    EXPECT_TRUE(blast->building_1->active_self());
    EXPECT_FALSE(blast->building_2->active_self());
    EXPECT_FALSE(blast->cam->active_self());

    touch(blast, "Civilian"); // only the player lights the fuse
    touch(blast, "Player");
    advance(2);
    // A second contact two seconds in starts a fuse of its own and does not reset the first, which
    // still goes off at 11 s.
    touch(blast, "Player");
    // Takes the clock to 10.95 s after the first player contact; the next 0.1 s crosses the blast
    // at 11 s.
    advance(8.95);
    EXPECT_TRUE(blast->building_1->active_self());
    advance(0.1);
    EXPECT_TRUE(blast->Explosion_1->active_self());
    EXPECT_TRUE(blast->fire1->active_self());
    EXPECT_FALSE(blast->building_1->active_self());
    EXPECT_TRUE(blast->building_2->active_self());
    EXPECT_TRUE(blast->cam->active_self());
    // Reaches 14.95 s with nothing reported, then 15.05 s with the word written, four seconds
    // after the blast.
    advance(3.9);
    EXPECT_EQ(result(), "null");
    advance(0.1);
    EXPECT_EQ(result(), "complete");
    clear_result(); // as the consumer does
    // The clock is now at 17.05 s, just past the second fuse's report at 2 + 15 = 17 s.
    advance(2);
    EXPECT_EQ(result(), "complete"); // the second fuse, which the consumer no longer takes
}

TEST_F(ResultKeyScriptsTest, TheEscapeOpensTheCabinAndFailsTwentyNineSecondsAfterTheCivilian) {
    SceneObject* climber = person("Climber");
    auto* rope = prop("Rope Volume")->add_component<level_11>();
    rope->anim = ref(anim(climber));
    rope->ch1 = ref(climber);
    rope->ch2 = ref(prop("Climber Away"));
    // The two ropes begin in the wrong states, so the first frame has to show the hanging one and
    // hide the climbing one.
    rope->rp1 = ref(prop("Hanging Rope", false));
    rope->rp2 = ref(prop("Climbing Rope"));
    rope->cabin = ref(prop("Cabin"));
    // Kept as a pointer because the cabin is opened by switching this collider off, which the
    // civilian's contact does and the rope's does not.
    auto* door = rope->cabin->add_component<BoxCollider>();
    frames(1);
    EXPECT_TRUE(rope->rp1->active_self());
    EXPECT_FALSE(rope->rp2->active_self());

    touch(rope, "Rope");
    EXPECT_TRUE(param(climber, "rope_climb"));
    EXPECT_TRUE(rope->rp2->active_self());
    EXPECT_FALSE(rope->rp1->active_self());
    EXPECT_TRUE(door->enabled());

    touch(rope, "Civilian");
    EXPECT_FALSE(door->enabled());
    // Time runs from the civilian's contact: 16.95 and 17.05 s surround the climber's exit, 28.95
    // and 29.05 s the failure.
    advance(16.95);
    EXPECT_TRUE(climber->active_self());
    advance(0.1);
    EXPECT_FALSE(climber->active_self());
    EXPECT_FALSE(rope->rp2->active_self());
    EXPECT_TRUE(rope->ch2->active_self());
    advance(11.9);
    EXPECT_EQ(result(), "null");
    advance(0.1);
    EXPECT_EQ(result(), "failed");
}

// Adds a crowd of five, a bomber and their hidden ragdolls to the result-key fixture. The blast
// hides people while other losses destroy them, and the tests keep those two apart because the
// script treats them differently.
class BomberTest : public ResultKeyScriptsTest {
protected:
    void SetUp() override {
        ResultKeyScriptsTest::SetUp();
        bomb = prop("Crowd Volume")->add_component<level_12>();
        // Civilians and ragdolls are matched by index, so both lists have to grow together.
        for (int i = 0; i < 5; ++i) {
            bomb->civil.push_back(ref(person("Civil " + std::to_string(i))));
            bomb->civil_ragdols.push_back(ref(prop("Ragdoll " + std::to_string(i), false)));
        }
        bomb->civil_enemy = ref(person("Bomber", "civil_enemy"));
        bomb->civil_enemy_ragdoll = ref(prop("Bomber Ragdoll", false));
        bomb->gun = ref(prop("Bomb"));
        bomb->Explosion = ref(prop("Explosion"));
        bomb->Explosion_2 = ref(prop("Explosion 2"));
        // Moves one civilian off the default position, so a ragdoll left at the origin would be
        // noticed.
        bomb->civil[3]->transform().set_position({4, 0, 9});
        frames(1);
    }
    level_12* bomb = nullptr;
};

TEST_F(BomberTest, TheCrowdTalksInPlaceUntilTheBomberArrives) {
    // Civilians 0, 2 and 3 use the first animation, 1 and 4 the other; each has exactly one of the
    // two flags set.
    const bool talking[] = {true, false, true, true, false};
    for (int i = 0; i < 5; ++i) {
        SceneObject* c = bomb->civil[static_cast<size_t>(i)].get();
        EXPECT_EQ(param(c, "talk"), talking[i]) << i;
        EXPECT_EQ(param(c, "cell_talk"), !talking[i]) << i;
        // With the agent off, navigation cannot carry them away from their places.
        EXPECT_FALSE(agent(c)->enabled()) << i;
    }
    EXPECT_FALSE(bomb->gun->active_self());
    EXPECT_FALSE(bomb->Explosion->active_self());
}

TEST_F(BomberTest, TheBlastHidesTheCrowdBehindRagdollsAndFailsSixSecondsAfterTheBomber) {
    touch(bomb, "civil_enemy");
    EXPECT_TRUE(bomb->gun->active_self());
    EXPECT_TRUE(param(bomb->civil_enemy.get(), "boom"));
    EXPECT_FALSE(agent(bomb->civil_enemy.get())->enabled());
    // Just past the blast, three seconds after the bomber's contact; the later advance reaches
    // 6.05 s, just past the report.
    advance(3.05);
    EXPECT_TRUE(bomb->Explosion->active_self());
    EXPECT_TRUE(bomb->Explosion_2->active_self());
    for (const Ref<SceneObject>& c : bomb->civil)
        EXPECT_FALSE(c->active_self()) << c->name;
    EXPECT_FALSE(bomb->civil_enemy->active_self());
    // The script spawns copies of the ragdolls, so the search uses the clone's name. The copy
    // should stand where civilian 3 stood, at z = 9.
    const SceneObject* body = Runtime::find("Ragdoll 3(Clone)");
    // Ends the test here if no copy was found, since the next line dereferences the pointer.
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->transform().position().z, 9, 1e-4);
    EXPECT_NE(Runtime::find("Bomber Ragdoll(Clone)"), nullptr);
    // Hidden is not gone: the frame rule stays quiet, the blast reports.
    EXPECT_EQ(result(), "null");
    advance(3);
    EXPECT_EQ(result(), "failed");
}

TEST_F(BomberTest, LosingAnyCivilianButTheFirstFailsOnce) {
    // The frame rule does not count the first civilian, so the key keeps its "null".
    Runtime::destroy(bomb->civil[0].get());
    frames(2);
    EXPECT_EQ(result(), "null");
    Runtime::destroy(bomb->civil[2].get());
    frames(2);
    EXPECT_EQ(result(), "failed");
    // Once cleared, this flag keeps the rule from reporting again: civilian 4 is lost below and
    // the emptied key stays "null".
    EXPECT_FALSE(bomb->check);
    clear_result();
    Runtime::destroy(bomb->civil[4].get());
    frames(2);
    EXPECT_EQ(result(), "null");
}

// Losing both in the same frame gives "complete", the same word as losing the gangster alone,
// which shows that he is tested before the security man.
TEST_F(ResultKeyScriptsTest, TheCarChaseWatcherTestsTheGangsterFirst) {
    struct Row {
        bool lose_gangster, lose_security;
        const char* word;
    };
    for (const Row row : {Row{true, true, "complete"}, Row{false, true, "failed"},
                          Row{true, false, "complete"}, Row{false, false, "null"}}) {
        SCOPED_TRACE(row.word);
        clear_result();
        auto* watch = prop("Chase")->add_component<level_17>();
        watch->civil_gangster = ref(prop("Gangster"));
        watch->civil_security = ref(prop("Security"));
        // One frame passes with both present, so the watcher sees a loss and not references that
        // were empty from the start.
        frames(1);
        if (row.lose_gangster) Runtime::destroy(watch->civil_gangster.get());
        if (row.lose_security) Runtime::destroy(watch->civil_security.get());
        frames(2);
        EXPECT_EQ(result(), row.word);
        if (row.lose_gangster || row.lose_security) {
            // Latched: the other loss later writes nothing.
            clear_result();
            // The reference is already empty in the rows that lost the security man, so the later
            // loss takes place in the row that lost the gangster alone.
            if (watch->civil_security) Runtime::destroy(watch->civil_security.get());
            frames(2);
            EXPECT_EQ(result(), "null");
        }
        // Removes this row's watcher and lets a frame pass, so the next row is judged by its own
        // watcher.
        Runtime::destroy(&watch->object());
        frames(1);
    }
}

} // namespace
} // namespace veltrane::test
