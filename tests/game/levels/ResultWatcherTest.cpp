// The result-key watchers: which deaths write which word, in which order, and the volumes.
#include "game/levels/ResultWatcher.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Prefs.h"
#include "game/levels/level_11_failed.h"
#include "game/levels/level_4_failed.h"
#include "game/levels/level_5_failed.h"
#include "game/state/Keys.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace veltrane::test {
namespace {

// Puts scripted watchers into an empty scene and checks which word they leave under one preference
// key. A watcher is built from its type name, its references are filled by field name, and the
// test then destroys the referenced characters or moves a tagged collider into the trigger volume.
// The frames run in between let the watcher notice and write. The key lives in the preferences and
// not in the scene, so it has to go back to "null" before each new watcher, or the word of the
// last one would be read as the result. The later fixture builds the talking group on the same key
// and helpers.
class ResultWatcherTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        // "null" is an ordinary string here and stands for "no word yet"; the tests compare with
        // it to prove that a watcher has stayed silent.
        Prefs::set_string(keys::level_failed_complete, "null");
    }

    // A watcher of the named type with a trigger volume at the origin, and a character for each
    // of its references named in `cast`.
    Behaviour* watcher(const std::string& type, const std::vector<std::string>& cast) {
        SceneObject* host = Runtime::create_object("Watcher");
        // The host stays inactive until the references are in place. An empty reference counts as
        // a dead character, so a watcher that ran a frame too early would write its word before
        // the test had begun.
        host->set_active(false);
        const TypeInfo* info = TypeInfo::find(type);
        EXPECT_NE(info, nullptr) << type;
        Behaviour* w = host->add_component(*info);
        auto* volume = host->add_component<BoxCollider>();
        volume->is_trigger = true;
        // Reaches 1 unit from the origin on each side, which leaves the starting point used by
        // arrive() well outside.
        volume->size = {2, 2, 2};
        // The table tests call this once per row, each time in a new scene, so the pointers kept
        // from the row before must be dropped.
        people.clear();
        for (const std::string& name : cast) {
            SceneObject* one = Runtime::create_object(name);
            people[name] = one;
            // The type information gives the address of the field inside this component, and the
            // cast treats it as a Ref<SceneObject>. A name in the cast must therefore belong to a
            // field of exactly that type. A misspelt name would leave the reference empty and look
            // like a death, hence the check that it was found.
            bool found = false;
            for (const FieldInfo& f : info->fields)
                if (f.name == name) {
                    *static_cast<Ref<SceneObject>*>(f.address(*w)) = ref(one);
                    found = true;
                }
            EXPECT_TRUE(found) << type << "." << name;
        }
        host->set_active(true);
        // One frame with the whole cast in place, so the watcher has already looked once when the
        // test takes over.
        frames(1);
        return w;
    }

    // Removes the named characters at the end of one frame, as one shot killing them would.
    void kill(const std::vector<std::string>& names) {
        // The whole group is destroyed before a frame runs, so the watcher sees these deaths
        // together and the order of its rules decides the word. The second frame gives it a look
        // at the scene after the removal. A name can be killed once per watcher, since the map
        // keeps its entry.
        for (const std::string& name : names)
            Runtime::destroy(people.at(name));
        frames(2);
    }

    // A moving collider of that tag enters the volume at the origin.
    void arrive(const std::string& tag, const std::string& name = "Arrival") {
        SceneObject* o = Runtime::create_object(name);
        o->tag = tag;
        // Starts outside: with a radius of 0.5 the sphere ends at z = -5.5, while the volume
        // begins at z = -1. The frames before the move let physics see it there, so that the jump
        // to the origin counts as entering.
        o->transform().set_position({0, 0, -6});
        o->add_component<SphereCollider>()->radius = 0.5f;
        frames(3);
        o->transform().set_position({0, 0, 0});
        frames(3);
    }

    static std::string key() { return Prefs::get_string(keys::level_failed_complete); }
    static void clear_key() { Prefs::set_string(keys::level_failed_complete, "null"); }

    // Characters of the current watcher by field name. The scene owns them; these are plain
    // pointers for kill() to look up.
    std::map<std::string, SceneObject*> people;
};

const std::vector<std::string> red_blue_green = {"civil_red", "civil_blue", "civil_green"};

// Rows with two deaths in one group show which rule is asked first. In level_1_failed green alone
// gives "failed", but red and green together give "complete", so red's rule comes before green's.
// In level_2_failed it is the other way round: green alone wins, and red falling with it loses.
TEST_F(ResultWatcherTest, DeathsWriteTheWordOfTheFirstRuleThatFires) {
    struct Row {
        const char* type;
        std::vector<std::string> cast;
        std::vector<std::vector<std::string>> kills; // each group in one frame
        const char* word;
    };
    // Two of each colour for level_6_failed: one blue death leaves "null", the second gives
    // "complete", and a red1 death between the two gives "failed" because it is decided before the
    // second blue falls.
    const std::vector<std::string> six = {"civil_red",  "civil_blue",  "civil_green",
                                          "civil_red1", "civil_blue1", "civil_green1"};
    const Row rows[] = {
        {"level_1_failed", red_blue_green, {{"civil_red", "civil_green"}}, "complete"},
        {"level_1_failed", red_blue_green, {{"civil_green"}}, "failed"},
        {"level_1_failed", red_blue_green, {{"civil_blue"}, {"civil_red"}}, "failed"},
        {"level_2_failed", red_blue_green, {{"civil_green"}}, "complete"},
        {"level_2_failed", red_blue_green, {{"civil_red", "civil_green"}}, "failed"},
        {"level_3_failed", {"civil_cap", "civil_beg"}, {{"civil_cap"}}, "complete"},
        {"level_3_failed", {"civil_cap", "civil_beg"}, {{"civil_beg"}, {"civil_cap"}}, "failed"},
        {"level_6_failed", six, {{"civil_blue"}}, "null"},
        {"level_6_failed", six, {{"civil_blue"}, {"civil_blue1"}}, "complete"},
        {"level_6_failed", six, {{"civil_green1"}}, "failed"},
        {"level_6_failed", six, {{"civil_blue"}, {"civil_red1"}, {"civil_blue1"}}, "failed"},
        {"level_7_failed", {"civil"}, {{"civil"}}, "complete"},
        {"level_8_failed", {"civil"}, {{"civil"}}, "complete"},
        {"level_9_failed", {"soldier_1", "soldier_2"}, {{"soldier_1"}}, "null"},
        {"level_9_failed", {"soldier_1", "soldier_2"}, {{"soldier_2"}, {"soldier_1"}}, "complete"},
        {"level_10_failed", {"civil"}, {{"civil"}}, "complete"},
        {"level_13_failed", {"civil", "villian"}, {{"villian"}}, "complete"},
        {"level_13_failed", {"civil", "villian"}, {{"civil", "villian"}}, "failed"},
        {"level_14_failed",
         {"civil_red", "civil_blue", "civil_green", "thief"},
         {{"thief"}},
         "complete"},
        {"level_14_failed",
         {"civil_red", "civil_blue", "civil_green", "thief"},
         {{"thief", "civil_blue"}},
         "failed"},
        {"level_15_failed",
         {"civil_victim", "civil_perpetrator"},
         {{"civil_perpetrator"}},
         "complete"},
        {"level_15_failed",
         {"civil_victim", "civil_perpetrator"},
         {{"civil_perpetrator", "civil_victim"}},
         "failed"},
        {"level_18_failed", {"civil", "civil_1"}, {{"civil"}}, "null"},
        {"level_18_failed", {"civil", "civil_1"}, {{"civil", "civil_1"}}, "complete"},
        {"level_20_failed", red_blue_green, {{"civil_red"}, {"civil_green"}}, "null"},
        {"level_20_failed",
         red_blue_green,
         {{"civil_red"}, {"civil_green", "civil_blue"}},
         "complete"},
        {"level_21_fail", {"looch", "civil_man"}, {{"looch"}}, "complete"},
        {"level_21_fail", {"looch", "civil_man"}, {{"civil_man"}, {"looch"}}, "failed"},
    };
    for (const Row& r : rows) {
        // The label shows the grouping in a failure message: two separate kills read
        // "level_6_failed | civil_blue | civil_blue1", while deaths in the same frame stand behind
        // one bar.
        std::string label = r.type;
        for (const auto& group : r.kills) {
            label += " |";
            for (const auto& name : group)
                label += " " + name;
        }
        SCOPED_TRACE(label);
        Runtime::create_scene("Test");
        clear_key();
        // The cast holds only for types derived from ResultWatcher, so each type named in the
        // table has to be one; temp and check are read through it below.
        auto* w = static_cast<ResultWatcher*>(watcher(r.type, r.cast));
        EXPECT_EQ(key(), "null"); // nobody dead, nothing written
        for (const auto& group : r.kills)
            kill(group);
        EXPECT_EQ(key(), r.word);
        // The two flags move with the word: once one is written temp is true and check is false,
        // and while the key still reads "null" they are the opposite.
        const bool written = std::string(r.word) != "null";
        EXPECT_EQ(w->temp, written);
        EXPECT_EQ(w->check, !written);
    }
}

// Clearing the key turns it into a probe: a second write of either word would replace "null". Both
// later events are ones this watcher reacts to while undecided, as the two tables show.
TEST_F(ResultWatcherTest, NothingIsWrittenAfterTheFirstWord) {
    watcher("level_1_failed", red_blue_green);
    kill({"civil_green"});
    ASSERT_EQ(key(), "failed");
    clear_key(); // as the consumer does when it takes the word
    kill({"civil_red"});
    arrive("civil_enemy");
    EXPECT_EQ(key(), "null");
}

// With an empty cast the civil reference is null from the start, which the watcher cannot tell
// from a destroyed character. The frame run inside watcher() is enough for the word, so no kill is
// needed.
TEST_F(ResultWatcherTest, AReferenceLeftEmptyCountsAsGoneAtTheFirstFrame) {
    watcher("level_7_failed", {});
    EXPECT_EQ(key(), "complete");
}

// Nobody dies here, so a word can come only from the volume. The "null" rows bring a tag that the
// watcher in question ignores: "civil_enemy" loses level_1_failed but means nothing to
// level_3_failed.
TEST_F(ResultWatcherTest, TheVolumeFailsOnItsOwnTagOnly) {
    struct Row {
        const char* type;
        std::vector<std::string> cast;
        const char* tag;
        const char* word;
    };
    const Row rows[] = {
        {"level_1_failed", red_blue_green, "civil_enemy", "failed"},
        {"level_1_failed", red_blue_green, "Civilian", "null"},
        {"level_2_failed", red_blue_green, "civil_enemy", "failed"},
        {"level_3_failed", {"civil_cap", "civil_beg"}, "civil_enemy", "null"},
        {"level_8_failed", {"civil"}, "helicoptor", "failed"},
        {"level_9_failed", {"soldier_1", "soldier_2"}, "Civilian", "failed"},
        {"level_14_failed", {"civil_red", "civil_blue", "civil_green", "thief"}, "car", "failed"},
        {"level_18_failed", {"civil", "civil_1"}, "helicoptor", "failed"},
        {"level_20_failed", red_blue_green, "civil_enemy", "failed"},
        {"level_21_fail", {"looch", "civil_man"}, "civil_enemy", "failed"},
        {"level_21_fail", {"looch", "civil_man"}, "heli", "null"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.type) + " " + r.tag);
        Runtime::create_scene("Test");
        clear_key();
        watcher(r.type, r.cast);
        arrive(r.tag);
        EXPECT_EQ(key(), r.word);
    }
}

// On an undecided level_8_failed the death of civil gives "complete". Here it comes after the
// escape has been written and taken, and neither it nor a second helicopter may write again.
TEST_F(ResultWatcherTest, AHelicopterEscapeIsFinalEvenWhenTheTargetDiesAfterwards) {
    watcher("level_8_failed", {"civil"});
    arrive("helicoptor");
    ASSERT_EQ(key(), "failed");
    clear_key();
    arrive("helicoptor", "Second pass");
    kill({"civil"});
    EXPECT_EQ(key(), "null");
}

// The rope's arrival writes nothing by itself; it changes what the later death of civil1 means,
// from "failed" to "complete". Both orders run in one loop, each with a new scene and a reset key.
TEST_F(ResultWatcherTest, TheRopeEscapeFailsAnEarlyKillAndWinsALateOne) {
    for (bool rope_first : {false, true}) {
        SCOPED_TRACE(rope_first);
        Runtime::create_scene("Test");
        clear_key();
        auto* w = static_cast<level_11_failed*>(watcher("level_11_failed", {"civil1"}));
        EXPECT_FALSE(w->check);
        EXPECT_TRUE(w->check1);
        if (rope_first) arrive("Rope");
        EXPECT_EQ(key(), "null");
        kill({"civil1"});
        EXPECT_EQ(key(), rope_first ? "complete" : "failed");
        EXPECT_TRUE(w->temp);
    }
}

// The wait starts when the courier enters the volume. The rows at 9.5 s and 10.2 s lie on either
// side of the ten seconds, with room for the few frames arrive() runs after the entry. Killing
// civil2 loses even when the window is open.
TEST_F(ResultWatcherTest, TheDealWindowOpensTenSecondsAfterTheCourierArrives) {
    struct Row {
        double wait_after_courier; // negative: no courier
        const char* killed;
        const char* word;
    };
    const Row rows[] = {
        {-1, "civil1", "failed"},     {-1, "civil2", "failed"},   {9.5, "civil1", "failed"},
        {10.2, "civil1", "complete"}, {10.2, "civil2", "failed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.wait_after_courier) + " " + r.killed);
        Runtime::create_scene("Test");
        clear_key();
        // The level's own script sets the shared flags back when the level starts.
        level_5_failed::check = false;
        // These flags are static, so a new scene does not reset them. Each row ends with check1
        // false, and without this line the next row would begin as if already decided.
        level_5_failed::check1 = true;
        auto* w = static_cast<level_5_failed*>(watcher("level_5_failed", {"civil1", "civil2"}));
        if (r.wait_after_courier >= 0) {
            arrive("Civilian");
            advance(r.wait_after_courier);
        }
        EXPECT_EQ(key(), "null");
        kill({r.killed});
        EXPECT_EQ(key(), r.word);
        EXPECT_TRUE(w->temp);
        EXPECT_FALSE(level_5_failed::check1);
    }
}

// The talking group: two talk, the armed man draws when he reaches the volume, the group bolts
// 3 s later and he follows 5 s after that.
class TalkingGroupTest : public ResultWatcherTest {
protected:
    // The watcher sets animator parameters on these people and switches their agents on and off,
    // so both components must be there before it starts.
    SceneObject* person(const std::string& name) {
        SceneObject* o = Runtime::create_object(name);
        auto* anim = o->add_component<Animator>();
        std::string error;
        EXPECT_TRUE(anim->set_controller("character", error)) << error;
        o->add_component<NavMeshAgent>();
        return o;
    }
    // Fills the references directly, because civil is a list and watcher() handles single
    // references only. The order in the list matters: the first person gets the "talk" pose and
    // the second "cell_talk". The host is activated last, when the references are complete.
    void SetUp() override {
        ResultWatcherTest::SetUp();
        SceneObject* host = Runtime::create_object("Watcher");
        host->set_active(false);
        w = host->add_component<level_4_failed>();
        auto* volume = host->add_component<BoxCollider>();
        volume->is_trigger = true;
        volume->size = {2, 2, 2};
        for (const char* name : {"Talker", "Caller", "Listener"})
            w->civil.push_back(ref(person(name)));
        w->civil_enemy = ref(enemy = person("Armed Man"));
        w->gun = ref(Runtime::create_object("Gun"));
        host->set_active(true);
        frames(1);
    }
    static Animator* anim(const Ref<SceneObject>& o) { return o->get_component<Animator>(); }
    // The run trigger was fired: taken by the controller, or still pending behind a pose that
    // outranks it.
    static bool told_to_run(const Ref<SceneObject>& o) {
        return anim(o)->current_state_name() == "Turn Run" || anim(o)->get_bool("turn_run_0");
    }
    static bool agent_on(const Ref<SceneObject>& o) {
        return o->get_component<NavMeshAgent>()->enabled();
    }

    level_4_failed* w = nullptr;
    SceneObject* enemy = nullptr;
};

// Timeline from the draw, which the two arrivals leave about 0.15 s in the past: 2.95 s, the group
// still stands; 3.25 s, it runs; 7.75 s, the armed man still waits; 8.15 s, he follows. Each pair
// of checks encloses one of the limits at 3 s and 8 s.
TEST_F(TalkingGroupTest, TheDrawIsStagedWhenTheArmedManArrives) {
    EXPECT_FALSE(w->gun->active_self());
    EXPECT_TRUE(anim(w->civil[0])->get_bool("talk"));
    EXPECT_TRUE(anim(w->civil[1])->get_bool("cell_talk"));
    for (const auto& one : w->civil)
        EXPECT_FALSE(agent_on(one));
    EXPECT_TRUE(agent_on(ref(enemy)));

    arrive("civil_enemy", "Armed Man's body");
    arrive("civil_enemy", "Armed Man's head"); // every collider of his carries his tag
    EXPECT_TRUE(w->gun->active_self());
    EXPECT_TRUE(anim(ref(enemy))->get_bool("draw_gun"));
    EXPECT_FALSE(agent_on(ref(enemy)));
    EXPECT_EQ(key(), "null"); // his arrival decides nothing

    advance(2.8);
    for (const auto& one : w->civil)
        EXPECT_FALSE(agent_on(one));
    advance(0.3);
    for (const auto& one : w->civil) {
        EXPECT_TRUE(agent_on(one));
        EXPECT_TRUE(told_to_run(one)) << one->name;
    }
    EXPECT_FALSE(agent_on(ref(enemy)));
    EXPECT_FALSE(told_to_run(ref(enemy)));
    advance(4.5); // 5 s after the group, counted from the draw about 0.15 s earlier
    EXPECT_FALSE(agent_on(ref(enemy)));
    advance(0.4);
    EXPECT_TRUE(agent_on(ref(enemy)));
    EXPECT_TRUE(told_to_run(ref(enemy)));
}

TEST_F(TalkingGroupTest, AnyOfTheGroupButTheFirstLoses) {
    // Destroyed through the watcher's own references, since this fixture does not fill the map
    // that kill() uses.
    Runtime::destroy(w->civil[0].get());
    frames(2);
    EXPECT_EQ(key(), "null");
    Runtime::destroy(w->civil[2].get());
    frames(2);
    EXPECT_EQ(key(), "failed");
}

// The armed man is the target: his death wins while the whole group is still alive, and it needs
// neither his arrival nor the draw.
TEST_F(TalkingGroupTest, KillingTheArmedManWins) {
    Runtime::destroy(enemy);
    frames(2);
    EXPECT_EQ(key(), "complete");
}

} // namespace
} // namespace veltrane::test
