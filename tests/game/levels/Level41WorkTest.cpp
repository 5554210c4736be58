// The arcade prison yard: the inmates bolt with seven of eight left rather than four, and the
// score line follows the stored total while the level runs.
#include "game/levels/Level41Work.h"
#include "engine/ui/Text.h"
#include "game/missions/mission_briefing_script.h"
#include "tests/game/levels/LevelScriptFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::test {
namespace {

// Fills all ten slots of the script with inmates who are able to run, then counts how many do. The
// enemy counter is set by hand, so the threshold can be tested without shooting anyone.
class ArcadeYardTest : public LevelScriptFixture {
protected:
    void SetUp() override {
        LevelScriptFixture::SetUp();
        central(8);
        // SetUp() runs again inside a test; without this, running() would also go through inmates
        // of the earlier scene.
        inmates.clear();
        yard = Runtime::create_object("Script")->add_component<Level41Work>();
        // Slot order decides the names: Inmate 1 goes to WhiteAssasin1 and Inmate 3 to
        // BlackAssasin1. The loop bound of 10 has to match the length of this list.
        Ref<SceneObject>* slots[] = {
            &yard->WhiteAssasin1, &yard->WhiteAssasin2, &yard->BlackAssasin1, &yard->BlackAssasin2,
            &yard->WhiteAssasin3, &yard->WhiteAssasin4, &yard->WhiteAssasin5, &yard->BlackAssasin3,
            &yard->BlackAssasin4, &yard->BlackAssasin5};
        for (int i = 0; i < 10; ++i) {
            SceneObject* o = person("Inmate " + std::to_string(i + 1), "Criminal");
            o->add_component<DamageManager>()->hp = 100;
            // This local hides the fixture member of the same name for the rest of the loop body.
            auto* ai = o->get_component<Behaviour_AI>();
            ai->can_run = ai->can_getscared = true;
            ai->anim = ref(anim(o));
            inmates.push_back(o);
            *slots[i] = Ref<SceneObject>(o);
        }
        frames(1);
    }
    // Adds the run flags as 0 or 1, giving a running total and not the size of the latest wave.
    int running() const {
        int n = 0;
        for (SceneObject* o : inmates)
            n += o->get_component<Behaviour_AI>()->run;
        return n;
    }
    Level41Work* yard = nullptr;
    std::vector<SceneObject*> inmates;
};

TEST_F(ArcadeYardTest, TheYardBoltsOnceSevenAreLeftInThreeWaves) {
    struct Row {
        int left;
        int after_first, after_second, after_third;
    };
    // With eight left nobody moves. With seven left the totals 4, 7 and 10 mean waves of four,
    // three and three.
    for (const Row& r : {Row{8, 0, 0, 0}, Row{7, 4, 7, 10}}) {
        SCOPED_TRACE(r.left);
        SetUp();
        counter->TotalEnemies = r.left;
        advance(2.1); // armed at 1 s, the first wave a second later
        EXPECT_EQ(running(), r.after_first);
        // The checks come at 2.1, 4.1 and 9.1 s, each after its wave is due.
        advance(2);
        EXPECT_EQ(running(), r.after_second);
        advance(5);
        EXPECT_EQ(running(), r.after_third);
        TearDown();
    }
}

TEST_F(ArcadeYardTest, TheScoreLineShowsTheStoredTotalEveryFrame) {
    // The loader stays asleep; only its score line is used.
    SceneObject* briefing = Runtime::create_object("Mission Briefing");
    // Made inactive before the component is added, so the loader does not start up on being
    // attached.
    briefing->set_active(false);
    auto* loader = briefing->add_component<mission_briefing_script>();
    mission_briefing_script::instance = Ref<mission_briefing_script>(loader);
    loader->score_text = Ref<Text>(Runtime::create_object("Score")->add_component<Text>());
    // Switched off first, so the check below proves that the script turns the line on.
    loader->score_text->set_enabled(false);
    frames(1);
    EXPECT_TRUE(loader->score_text->enabled());
    EXPECT_EQ(loader->score_text->text, "Score 0");
    // Changed while the level is running; one frame is enough for the new total to appear, so the
    // script cannot be showing a value it read once at the start.
    Prefs::set_int(keys::total_score, 700);
    frames(1);
    EXPECT_EQ(loader->score_text->text, "Score 700");
}

} // namespace
} // namespace veltrane::test
