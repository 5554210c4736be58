#include "engine/ui/KeyboardNavigation.h"

#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace veltrane;
using namespace veltrane::test;

namespace {

using Strings = std::vector<std::string>;

class Keyboard : public UiFixture {
protected:
    // Two rows, the lower one set off to the right:
    //   A   B   C
    //   D     E
    void SetUp() override {
        UiFixture::SetUp();
        Ads::reset(); // an advert left showing would keep the keys from the interface
        root = canvas("Canvas");
        for (const auto& [name, r] : {std::pair{"A", Rect{100, 500, 200, 80}}, {"B", Rect{500, 500, 200, 80}},
                                      {"C", Rect{900, 500, 200, 80}}, {"D", Rect{100, 300, 200, 80}},
                                      {"E", Rect{700, 300, 200, 80}}})
            button(root, name, r);
    }

    Button* button(SceneObject* parent, const std::string& name, Rect r) {
        SceneObject* o = element(parent, name, r);
        o->add_component<Image>();
        auto* b = o->add_component<Button>();
        Binding say = calls("Say");
        say.arg = name;
        b->on_click = {say};
        return b;
    }
    void press(Key k, bool shift = false) {
        if (shift) Input::queue_key(Key::Shift, true);
        Input::queue_key(k, true);
        frames(1);
        Input::queue_key(k, false);
        if (shift) Input::queue_key(Key::Shift, false);
        frames(1);
    }
    static std::string focus() {
        const SceneObject* o = KeyboardNavigation::focused();
        return o ? o->name : "none";
    }
    static Strings candidates() {
        Strings out;
        for (const SceneObject* o : KeyboardNavigation::candidates()) out.push_back(o->name);
        return out;
    }
    // Puts the focus on `name` by Tab from the first button.
    void focus_on(const std::string& name) {
        press(Key::Tab);
        for (int i = 0; i < 6 && focus() != name; ++i) press(Key::Tab);
        ASSERT_EQ(focus(), name);
    }

    SceneObject* root = nullptr;
};

TEST_F(Keyboard, TheFirstKeyShowsWhereTheFocusStartsAndTheArrowsMoveToTheNearestButtonInLine) {
    EXPECT_EQ(focus(), "none");
    press(Key::Down);
    EXPECT_EQ(focus(), "A") << "the first press only shows the focus";
    EXPECT_EQ(entries(), Strings{});

    const struct {
        const char* from;
        Key key;
        const char* to;
    } moves[] = {
        {"A", Key::Right, "B"}, {"B", Key::Right, "C"}, {"C", Key::Right, "C"}, // no way on: it stays
        {"A", Key::Down, "D"},  {"D", Key::Up, "A"},    {"A", Key::Up, "A"},
        {"B", Key::Down, "E"},  {"C", Key::Down, "E"},  {"E", Key::Left, "D"},
        // B is nearer to the right of D, but E is in D's row.
        {"D", Key::Right, "E"},
    };
    for (const auto& m : moves) {
        focus_on(m.from);
        press(m.key);
        EXPECT_EQ(focus(), m.to) << "from " << m.from << " by " << Input::key_name(m.key);
    }
}

TEST_F(Keyboard, TabGoesThroughTheButtonsInReadingOrderAndRoundAndShiftTabBack) {
    EXPECT_EQ(candidates(), (Strings{"A", "B", "C", "D", "E"}));
    press(Key::Tab, true);
    EXPECT_EQ(focus(), "E") << "Shift+Tab starts from the last";
    Strings order;
    for (int i = 0; i < 5; ++i) {
        press(Key::Tab);
        order.push_back(focus());
    }
    EXPECT_EQ(order, (Strings{"A", "B", "C", "D", "E"}));
    press(Key::Tab, true);
    EXPECT_EQ(focus(), "D");
}

TEST_F(Keyboard, AnAdvertOverTheGameKeepsTheKeys) {
    focus_on("B");
    Ads::show_rewarded({}, [] {}, {}, AdCard{"Tip", "Hold your breath"});
    ASSERT_TRUE(Ads::showing());
    press(Key::Right);
    press(Key::Enter);
    frames(1);
    EXPECT_EQ(entries(), Strings{});
    EXPECT_EQ(focus(), "none");
}

TEST_F(Keyboard, EnterAndSpacePressTheFocusedButtonAndAPlayersPointerHidesTheFocus) {
    press(Key::Enter);
    EXPECT_EQ(entries(), Strings{}) << "Enter without a focus presses nothing";
    focus_on("B");
    press(Key::Enter);
    frames(1);
    EXPECT_EQ(entries(), Strings{"Recorder.Say B"});
    EXPECT_EQ(focus(), "B") << "the tap that Enter makes keeps the focus";
    press(Key::Space);
    frames(1);
    EXPECT_EQ(entries(), (Strings{"Recorder.Say B", "Recorder.Say B"}));

    journal().clear();
    tap({200, 340});
    EXPECT_EQ(entries(), Strings{"Recorder.Say D"});
    EXPECT_EQ(focus(), "none");
    press(Key::Right);
    EXPECT_EQ(focus(), "A");

    // A button that goes away takes the focus with it; the next key starts again.
    focus_on("C");
    Runtime::find_path("Canvas/C")->set_active(false);
    EXPECT_EQ(focus(), "none");
    press(Key::Enter);
    frames(1);
    EXPECT_EQ(entries(), Strings{"Recorder.Say D"});
    press(Key::Left);
    EXPECT_EQ(focus(), "A");
}

TEST_F(Keyboard, OnlyButtonsAClickWouldReachOnTheTopmostCanvasAreTaken) {
    Runtime::find_path("Canvas/B")->get_component<Button>()->interactable = false;
    Runtime::find_path("Canvas/C")->set_active(false);
    EXPECT_EQ(candidates(), (Strings{"A", "D", "E"}));

    // A prompt over the screen: its cover blocks the buttons below, so only its own are taken.
    SceneObject* prompt = element(root, "Prompt", {0, 0, 1280, 720});
    prompt->add_component<Image>();
    button(prompt, "Yes", {400, 200, 200, 80});
    button(prompt, "No", {700, 200, 200, 80});
    EXPECT_EQ(candidates(), (Strings{"Yes", "No"}));
    press(Key::Down);
    press(Key::Right);
    press(Key::Enter);
    frames(1);
    EXPECT_EQ(entries(), Strings{"Recorder.Say No"});
    prompt->set_active(false);

    // A raised canvas with a button leaves the canvas below out, even where nothing covers it.
    SceneObject* raised = canvas("Raised", 5);
    button(raised, "Resume", {540, 100, 200, 80});
    EXPECT_EQ(candidates(), Strings{"Resume"});
    raised->set_active(false);
    // A button whose middle lies off the screen cannot be clicked.
    button(root, "Off", {1250, 100, 200, 80});
    EXPECT_EQ(candidates(), (Strings{"A", "D", "E"}));
}

TEST_F(Keyboard, TheKeysAreLeftAloneWhileAControlsCanvasIsShownOrAScreenHoldsThem) {
    focus_on("B");
    // The mission's controls: their fire key is Space.
    SceneObject* controls = element(root, "Controls", {0, 0, 1280, 150});
    controls->add_component<Canvas>()->keyboard_navigation = false;
    button(controls, "Fire", {1100, 20, 100, 100});
    EXPECT_EQ(focus(), "none");
    EXPECT_EQ(candidates(), Strings{});
    press(Key::Space);
    press(Key::Right);
    frames(1);
    EXPECT_EQ(entries(), Strings{});
    controls->set_active(false);
    EXPECT_EQ(focus(), "B") << "the focus comes back with the screen";

    // A screen that navigates itself holds the keys while it is switched on.
    KeyboardNavigation::claim(*recorder);
    press(Key::Right);
    EXPECT_EQ(focus(), "none");
    recorder->set_enabled(false);
    press(Key::Right);
    EXPECT_EQ(focus(), "C");
    recorder->set_enabled(true);
    KeyboardNavigation::release(*recorder);
    press(Key::Left);
    EXPECT_EQ(focus(), "B");
}

} // namespace
