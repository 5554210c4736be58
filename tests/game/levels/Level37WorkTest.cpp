// The running-target script: four of its people break into a run twenty seconds into play.
#include "game/levels/Level37Work.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace veltrane::test {
namespace {

// Fills the script's named slots with walkers, then checks who has broken into a run, once by
// letting the clock reach the script's own timer and once by calling run_people() directly.
class Level37WorkTest : public LevelScriptFixture {
protected:
    // A person as the levels place them: a damage record, an agent and a behaviour controller.
    SceneObject* walker(const std::string& name) {
        SceneObject* o = person(name, "Criminal");
        // The "shot dead" case looks this component up as DamageRecord, so it has to be found
        // under that type too.
        o->add_component<DamageManager>()->hp = 100;
        return o;
    }
    // Needs both the run flag and an agent speed of exactly 3, so a person flagged as running with
    // the speed unchanged does not count.
    static bool running(SceneObject* o) {
        return o->get_component<Behaviour_AI>()->run && agent(o)->speed == 3;
    }
};

TEST_F(Level37WorkTest, TheFourRunnersRunAfterTwentySecondsAndTheOthersStay) {
    auto* script = Runtime::create_object("Level Script")->add_component<Level37Work>();
    // Pointers to the script's own slots, so the same arrays serve to fill them and later to read
    // the people back.
    const std::array<Ref<SceneObject>*, 4> runners = {
        &script->FunkyBoy, &script->BlackShirtShort, &script->WhiteBeared, &script->FemaleWithCoat};
    const std::array<Ref<SceneObject>*, 4> stayers = {&script->Black, &script->WhiteGlasses,
                                                      &script->WhiteShirtShort, &script->Alena};
    // The count carries on across both loops, giving Runner 0 to 3 and Stayer 4 to 7, so a failure
    // message names one person.
    int n = 0;
    for (auto* slot : runners)
        *slot = ref(walker("Runner " + std::to_string(n++)));
    for (auto* slot : stayers)
        *slot = ref(walker("Stayer " + std::to_string(n++)));
    frames(1);

    // 19.9 s and then 20.1 s lie just either side of the start of the run.
    advance(19.9);
    for (auto* slot : runners)
        EXPECT_FALSE(running(slot->get())) << (*slot)->name;
    advance(0.2);
    for (auto* slot : runners)
        EXPECT_TRUE(running(slot->get())) << (*slot)->name;
    for (auto* slot : stayers)
        EXPECT_FALSE(running(slot->get())) << (*slot)->name;
}

TEST_F(Level37WorkTest, RunnersGoneDeadOrHeldForTheBulletAreSkipped) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*prepare)(SceneObject*);
    };
    const Case cases[] = {
        {"gone", [](SceneObject* o) { Runtime::destroy(o); }},
        {"shot dead", [](SceneObject* o) { o->get_component<DamageRecord>()->hp = 0; }},
        {"dying", [](SceneObject* o) { o->get_component<Behaviour_AI>()->death = true; }},
        {"held for the bullet",
         [](SceneObject* o) { o->get_component<Behaviour_AI>()->wait_for_bullet_fun(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* script = Runtime::create_object("Level Script")->add_component<Level37Work>();
        SceneObject* skipped = walker("Skipped");
        SceneObject* other = walker("Other");
        // Two slots are filled and the rest stay empty, so run_people() has to get past empty
        // slots as well as the skipped person to reach the other one.
        script->FunkyBoy = ref(skipped);
        script->FemaleWithCoat = ref(other);
        frames(1);
        c.prepare(skipped);
        // Gives the prepared state a frame to settle before the run is ordered.
        frames(1);
        script->run_people();
        EXPECT_TRUE(running(other));
        // Empty in the "gone" case. In the other three the person still exists, and the bare run
        // flag is tested so that even a half-started run fails.
        if (SceneObject* still_there = script->FunkyBoy.get()) {
            EXPECT_FALSE(still_there->get_component<Behaviour_AI>()->run);
            Runtime::destroy(still_there);
        }
        Runtime::destroy(other);
        Runtime::destroy(&script->object());
        frames(1);
    }
}

} // namespace
} // namespace veltrane::test
