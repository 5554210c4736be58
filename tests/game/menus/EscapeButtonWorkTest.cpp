// The main menu's back-key companion and the F5 full-screen switch.
#include "game/menus/EscapeButtonWork.h"

#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "game/menus/FullScreenOption.h"
#include "game/menus/MainMenu.h"
#include "tests/support/RuntimeFixture.h"

#include <string>
#include <vector>

namespace veltrane::test {

// A main menu that only notes the operations the companion calls on it.
class MenuProbe : public MainMenu {
    VELTRANE_COMPONENT(MenuProbe, MainMenu)
public:
    std::vector<std::string> calls;
    // Binds the operation names to the recording methods below, so that a call by name ends up in
    // the list.
    static void describe(TypeBuilder<MenuProbe>& t) {
        t.op("OpenQuit", &MenuProbe::OpenQuit).op("Back", &MenuProbe::Back);
    }
    // Publishes the probe as the current main menu, the static through which other scripts find
    // it. The emptied start() and update() keep the real menu's work out of the test.
    void awake() override { MainMenu::instance = ref(this); }
    void start() override {}
    void update() override {}
    void OpenQuit() { calls.push_back("OpenQuit"); }
    void Back() { calls.push_back("Back"); }
};
VELTRANE_REGISTER(MenuProbe)

namespace {

class EscapeButtonWorkTest : public RuntimeFixture {
protected:
    // Input is cleared before anything is built, so no key is held over from an earlier test. The
    // closing frame lets the new components start before a key is queued.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Input::reset();
        SceneObject* o = Runtime::create_object("Dorvan's Script");
        menu = o->add_component<MenuProbe>();
        main_panel = Runtime::create_object("MainPanel");
        escape = o->add_component<EscapeButtonWork>();
        escape->MainMenuPanel = ref(main_panel);
        frames(1);
    }
    // The menu instance is static and would outlive this scene, so it is cleared by hand before
    // the base takes the runtime down.
    void TearDown() override {
        Input::reset();
        MainMenu::instance.reset();
        RuntimeFixture::TearDown();
    }
    MenuProbe* menu = nullptr;
    SceneObject* main_panel = nullptr;
    EscapeButtonWork* escape = nullptr;
};

// A queued press stays down until its release is queued. The first frame acts at once, five more
// reach about 0.083 s and do nothing, and the next two pass 0.1 s, which brings the second action.
// The main panel's active state picks OpenQuit or Back.
TEST_F(EscapeButtonWorkTest, HoldingTheKeyRepeatsTheActionEveryTenthOfASecond) {
    Input::queue_key(Key::Back, true);
    frames(1);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"OpenQuit"}));
    // flag is down while the companion waits out the interval between two actions.
    EXPECT_FALSE(escape->flag);
    frames(5); // under 0.1 s: still waiting
    EXPECT_EQ(menu->calls.size(), 1u);
    main_panel->set_active(false); // a sub-screen is open now
    frames(2);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"OpenQuit", "Back"}));
    Input::queue_key(Key::Back, false);
    // A third of a second spans several repeat intervals, so an unchanged count means the release
    // ended the repetition.
    frames(20);
    EXPECT_EQ(menu->calls.size(), 2u);
}

class FullScreenOptionTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Input::reset();
        Display::reset();
        Runtime::create_object("Glue")->add_component<FullScreenOption>();
        frames(1);
    }
    void TearDown() override {
        Display::reset();
        Input::reset();
        RuntimeFixture::TearDown();
    }
    // The frame after the release matters: without it the next press would look like the same key
    // still being held.
    void press_f5() {
        Input::queue_key(Key::F5, true);
        frames(1);
        Input::queue_key(Key::F5, false);
        frames(1);
    }
};

TEST_F(FullScreenOptionTest, F5SwitchesBetweenFullScreenAndA1280By720Window) {
    bool on = false;
    // Starting from -1 makes the 0 checked below a value that the request really wrote.
    int width = -1, height = -1;
    EXPECT_FALSE(Display::take_fullscreen_request(on, width, height));
    press_f5();
    ASSERT_TRUE(Display::take_fullscreen_request(on, width, height));
    EXPECT_TRUE(on);
    EXPECT_EQ(width, 0); // full screen keeps the display's own resolution
    // The request is only recorded, so the test reports the new display state itself; the next
    // press chooses its direction from that state.
    Display::set_fullscreen_state(true);
    press_f5();
    ASSERT_TRUE(Display::take_fullscreen_request(on, width, height));
    EXPECT_FALSE(on);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    // Holding F5 asks once.
    Input::queue_key(Key::F5, true);
    frames(1);
    EXPECT_TRUE(Display::take_fullscreen_request(on, width, height));
    // Taking a request removes it, so a further one could only come from the key still being down.
    frames(3);
    EXPECT_FALSE(Display::take_fullscreen_request(on, width, height));
}

} // namespace
} // namespace veltrane::test
