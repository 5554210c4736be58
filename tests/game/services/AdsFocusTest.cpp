// The advertising layer's focus hooks in the menu scene: a free-coin visit is timed from the
// moment the game loses focus to its return, only while the free-coin panel is up and an offer
// was taken.
#include "engine/core/TypeBuilder.h"
#include "game/menus/MainMenu.h"
#include "game/services/_ads_manager.h"
#include "tests/game/missions/MissionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::test {

// A main menu that only notes the timer calls it receives.
class FreeCoinMenuProbe : public MainMenu {
    VELTRANE_COMPONENT(FreeCoinMenuProbe, MainMenu)
public:
    Ref<SceneObject> free_coins_panel;
    bool isfacebook = false, isyoutube = false, ishare = false;
    std::vector<std::string> calls;
    static void describe(TypeBuilder<FreeCoinMenuProbe>& t) {
        using P = FreeCoinMenuProbe;
        t.field("free_coins_panel", &P::free_coins_panel)
            .field("isfacebook", &P::isfacebook)
            .field("isyoutube", &P::isyoutube)
            .field("ishare", &P::ishare);
        t.op("InitilizeFreeCoinTimer", &P::InitilizeFreeCoinTimer)
            .op("FinalFreeCoinTimer", &P::FinalFreeCoinTimer);
    }
    void awake() override { MainMenu::instance = ref(this); }
    void start() override {}
    void update() override {}
    void InitilizeFreeCoinTimer() { calls.push_back("Initilize"); }
    void FinalFreeCoinTimer() { calls.push_back("Final"); }
};
VELTRANE_REGISTER(FreeCoinMenuProbe)

namespace {

class AdsFocusTest : public MissionFixture {
protected:
    void scene(int build_index) {
        Runtime::reset();
        Runtime::create_scene("Scene", build_index);
        SceneObject* o = Runtime::create_object("Dorvan's Script");
        menu = o->add_component<FreeCoinMenuProbe>();
        panel = Runtime::create_object("free_coins_panel");
        // Written by name, as the layer reads them, whichever class of the menu declares them.
        *static_cast<Ref<SceneObject>*>(menu->type().field("free_coins_panel")->address(*menu)) =
            ref(panel);
        ads = Runtime::create_object("_ads_manager")->add_component<_ads_manager>();
        frames(1);
    }
    void set_offer(const char* flag, bool on) {
        *static_cast<bool*>(menu->type().field(flag)->address(*menu)) = on;
    }
    void leave_and_return() {
        ads->on_application_focus(false);
        ads->on_application_focus(true);
    }
    void TearDown() override {
        MainMenu::instance.reset();
        MissionFixture::TearDown();
    }
    FreeCoinMenuProbe* menu = nullptr;
    SceneObject* panel = nullptr;
    _ads_manager* ads = nullptr;
};

TEST_F(AdsFocusTest, AVisitIsTimedOnlyWithThePanelUpAndAnOfferTaken) {
    struct Case {
        const char* name;
        int build_index;
        const char* offer; // null: none taken
        bool panel_shown;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"video channel", 1, "isyoutube", true, {"Initilize", "Final"}},
        {"social page", 1, "isfacebook", true, {"Initilize", "Final"}},
        {"share", 1, "ishare", true, {"Initilize", "Final"}},
        {"no offer taken", 1, nullptr, true, {}},
        {"panel hidden", 1, "isyoutube", false, {}},
        {"not the menu scene", 2, "isyoutube", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene(c.build_index);
        if (c.offer) set_offer(c.offer, true);
        panel->set_active(c.panel_shown);
        leave_and_return();
        EXPECT_EQ(menu->calls, c.calls);
        EXPECT_EQ(Time::time_scale, 1.0f);
    }
}

} // namespace
} // namespace veltrane::test
