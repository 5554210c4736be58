// Every screen at the window sizes players use, from 4:3 to 21:9 and down to 960 x 540: every
// control shown is on screen and none covers another.
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/platform/Display.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"
#include "game/menus/MainMenu.h"
#include "game/menus/pause_game.h"
#include "game/shop/GunSelection.h"
#include "game/shop/UpgradationOfGuns.h"
#include "game/state/Keys.h"
#include "tests/support/ContentFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::test {
namespace {

// Both the saved preferences and the window size are process-wide, so the fixture sets the first
// before a test loads its scene and puts the second back afterwards.
class ControlsLayoutTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        returning_player();
        // Written after returning_player(), and before a scene is loaded, so the scene's objects
        // start with these values already stored.
        Prefs::set_int(keys::Tutorial_lvl3, 1);
        Prefs::set_int(keys::level_num, 4);
    }
    void TearDown() override {
        ContentFixture::TearDown();
        // A failed assertion can leave a test in the middle of the size loop, and this reset stops
        // that window size from reaching the next test.
        Display::reset();
    }
};

// The comparisons are strict, so controls that share an edge do not count as overlapping: a box
// from x 0 to 100 and one starting at x 100 fail on 100 < 100.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The ratios run from 1024 / 768 = 1.33 to 3440 / 1440 = 2.39. Tests walk the whole table, so a
// new row is checked on each screen without other changes.
const struct WindowSize {
    int w, h;
} window_sizes[] = {{1024, 768},  {1280, 720}, {960, 540},  {1920, 1080},
                    {2560, 1080}, {1280, 960}, {3440, 1440}};

// The object pointer is borrowed from the loaded scene, so a list of these must not outlive the
// next scene load.
struct Control {
    std::string name;
    const SceneObject* object;
};

// The shown controls a player can operate under `root`, itself included.
void collect_controls(const SceneObject& root, const std::string& path, std::vector<Control>& out) {
    // An inactive object ends the walk for its whole branch, since nothing below it can be shown.
    if (!root.active_in_hierarchy()) return;
    // A disabled or non-interactable control is left out, but the walk still goes on to its
    // children.
    if (const auto* s = root.get_component<Selectable>(); s && s->enabled() && s->interactable)
        out.push_back({path, &root});
    for (const auto& child : root.children())
        collect_controls(*child, path + "/" + child->name, out);
}

// The walk starts at the parent, so an object is not inside itself. It climbs to the top of the
// tree, so a control nested several levels down still counts as inside.
bool inside(const SceneObject* inner, const SceneObject* outer) {
    for (const SceneObject* o = inner->parent(); o; o = o->parent())
        if (o == outer) return true;
    return false;
}

// At every window size: each control under the roots (all shown together) lies on screen and
// overlaps no other, apart from a control and the controls inside it.
void expect_laid_out(const std::string& screen, const std::vector<std::string>& roots) {
    // The controls are gathered once and then measured at each size, so the roots must already be
    // open when this is called.
    std::vector<Control> controls;
    for (const std::string& path : roots) {
        SceneObject* root = Runtime::find_path(path);
        ASSERT_NE(root, nullptr) << screen << ": " << path;
        // A hidden root would add no controls and let the screen pass unchecked. A failed ASSERT
        // returns from this helper but not from the test that called it, so the next screen is
        // still tried.
        ASSERT_TRUE(root->active_in_hierarchy()) << screen << ": " << path << " is not shown";
        collect_controls(*root, path, controls);
    }
    // With no controls the loops below would have nothing to compare and would pass.
    ASSERT_FALSE(controls.empty()) << screen;
    for (const WindowSize& size : window_sizes) {
        Display::set_size(size.w, size.h);
        const std::string where =
            screen + " at " + std::to_string(size.w) + " x " + std::to_string(size.h) + ": ";
        // Read after the resize, because the limits below are those of the UI's own screen size
        // and not size.w and size.h.
        const Vec2 extent = ui::Screen::size();
        std::vector<Rect> rects;
        for (const Control& c : controls) {
            const auto r = UiTree::rect_of(*c.object);
            ASSERT_TRUE(r.has_value()) << where << c.name;
            // Allows for float rounding in the layout: a right edge at extent.x + 0.005 passes,
            // one at extent.x + 0.02 fails.
            constexpr float slack = 0.01f;
            EXPECT_TRUE(r->x >= -slack && r->y >= -slack && r->x + r->width <= extent.x + slack &&
                        r->y + r->height <= extent.y + slack)
                << where << c.name << " leaves the screen";
            // Pushed once per control in the same order, so rects[i] belongs to controls[i] in the
            // pair loop.
            rects.push_back(*r);
        }
        // Starting j at i + 1 visits a pair once and never compares a control with itself: three
        // controls give three pairs.
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                if (!inside(controls[j].object, controls[i].object) &&
                    !inside(controls[i].object, controls[j].object)) {
                    EXPECT_FALSE(overlap(rects[i], rects[j]))
                        << where << controls[i].name << " and " << controls[j].name;
                }
    }
    // Skipped when an assertion above returns early; TearDown covers that case.
    Display::reset();
}

// Switches on the named objects in the order given, so a parent is listed before its children. A
// missing path stops the rest of the list.
void show(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        SceneObject* o = Runtime::find_path(path);
        ASSERT_NE(o, nullptr) << path;
        o->set_active(true);
    }
}

// One row of a screen table. The test runs open on a freshly loaded scene, then checks the roots
// together as one screen, so controls of a panel and of the top bar may not cover each other
// either.
struct Screen {
    const char* name;
    std::function<void()> open;
    std::vector<std::string> roots;
};

// Unlike the screen tables, this test looks at the direct children of one panel and switches that
// panel on by hand.
TEST_F(ControlsLayoutTest, TheMissionControlsFitEveryWindowWithoutOverlapping) {
    std::string error;
    ASSERT_TRUE(Runtime::load_scene_now("MyLevels", &error)) << error;
    frames(2);
    SceneObject* panel = Runtime::find_path("Canvas Of Panels/Controller Panel");
    ASSERT_NE(panel, nullptr);
    panel->set_active(true);
    SceneObject* pause = Runtime::find_path("Canvas Of Panels/Controller Panel/Pause Button");
    // The button may be absent from the scene, which is not a failure here; when present it is
    // switched on so that it takes part in the checks.
    if (pause) pause->set_active(true);
    for (const auto& size : window_sizes) {
        Display::set_size(size.w, size.h);
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        const Vec2 screen = ui::Screen::size();
        // Hides the outer Control inside this loop. It keeps the rectangle itself, because the
        // list is rebuilt for each window size.
        struct Control {
            std::string name;
            Rect rect;
        };
        std::vector<Control> controls;
        for (const auto& child : panel->children()) {
            // Having a Selectable is enough here, even one that is not interactable, so this
            // filter is wider than the one in collect_controls.
            if (!child->active_in_hierarchy() || !child->get_component<Selectable>()) continue;
            const auto r = UiTree::rect_of(*child);
            ASSERT_TRUE(r.has_value());
            // No slack is given here: an edge even slightly past the screen fails.
            EXPECT_TRUE(r->x >= 0 && r->y >= 0 && r->x + r->width <= screen.x &&
                        r->y + r->height <= screen.y)
                << child->name << " leaves the screen";
            controls.push_back({child->name, *r});
        }
        // Guards against a pass with little or nothing to compare.
        ASSERT_GE(controls.size(), 3u);
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(controls[i].rect, controls[j].rect))
                    << controls[i].name << " and " << controls[j].name;
    }
}

TEST_F(ControlsLayoutTest, TheMenuScreensFitEveryWindowWithoutOverlapping) {
    Prefs::set_int(keys::user_first_time, 1);
    Prefs::set_int(keys::Upgrade_Tutorial, 1);
    // Looked up at each call instead of once, because the loop reloads the scene and a pointer
    // from an earlier load would be stale.
    auto menu = [] { return MainMenu::instance.get(); };
    const Screen screens[] = {
        {"main panel", [] {}, {"Canvas/Main Panel"}},
        {"rifle screen", [&] { menu()->Play(); }, {"Canvas/Gun Selection Panel", "Canvas/Top Bar"}},
        {"upgrade screen",
         [&] {
             menu()->Play();
             Runtime::find_object_of_type<UpgradationOfGuns>()->UpgradeButtonWork();
         },
         {"Canvas/Upgrade Panel", "Canvas/Top Bar"}},
        {"selection screen",
         [&] {
             menu()->Play();
             GunSelection::instance->Equip();
             show({"Canvas/Level Selection Panel/Recommendation Panel"});
         },
         {"Canvas/Level Selection Panel", "Canvas/Top Bar"}},
        {"settings", [&] { menu()->OpenSettings(); }, {"Canvas/Settings Panel"}},
        {"free coins",
         [&] { menu()->free_coins_fun(); },
         {"Canvas/Free Coins Panel", "Canvas/Top Bar"}},
        {"free coins result",
         [] { show({"Canvas/Free Coins Result Panel"}); },
         {"Canvas/Free Coins Result Panel"}},
        {"quit prompt", [&] { menu()->OpenQuit(); }, {"Canvas/Quit Panel"}},
        {"more games prompt", [] { show({"Canvas/More Panel"}); }, {"Canvas/More Panel"}},
        {"welcome reward", [] { show({"Canvas/Reward Panel"}); }, {"Canvas/Reward Panel"}},
        {"rating prompt, feedback",
         [&] {
             menu()->RateUS();
             menu()->rate_us_count(3);
         },
         {"Canvas/Rate Us Panel"}},
        {"rating prompt, store",
         [&] {
             menu()->RateUS();
             menu()->rate_us_count(5);
         },
         {"Canvas/Rate Us Panel"}},
    };
    // The scene is loaded anew for each row, so a panel opened by one row cannot still be showing
    // in the next.
    for (const Screen& s : screens) {
        std::string error;
        ASSERT_TRUE(Runtime::load_scene_now("Menu Scene", &error)) << error;
        frames(2);
        ASSERT_NE(menu(), nullptr);
        s.open();
        // Gives the newly opened panels a frame to run before they are measured.
        frames(1);
        expect_laid_out(s.name, s.roots);
    }
}

TEST_F(ControlsLayoutTest, TheMissionScreensFitEveryWindowWithoutOverlapping) {
    const std::string panels = "Canvas Of Panels/";
    const std::string pause_canvas = panels + "Pause Menu/Pause Canvas";
    // Reads the instance when called, after the row's scene load, for the same reason as menu() in
    // the test above.
    auto pause = [] { pause_game::instance->pause(); };
    const Screen screens[] = {
        {"briefing", [] {}, {panels + "Briefing Panel"}},
        {"pause menu", pause, {pause_canvas, panels + "Pause Menu/Top Bar"}},
        {"settings from the pause menu",
         [&] {
             pause();
             show({pause_canvas + "/Settings Panel"});
         },
         {pause_canvas + "/Settings Panel"}},
        {"rating prompt",
         [&] {
             show({panels + "Pause Menu/Rate Us Panel"});
             // The panel is shown before the star count is given, so the count acts on a prompt
             // that is already open.
             pause_game::instance->rate_us_count(5);
         },
         {panels + "Pause Menu/Rate Us Panel"}},
        {"rating prompt, feedback",
         [&] {
             show({panels + "Pause Menu/Rate Us Panel"});
             pause_game::instance->rate_us_count(2);
         },
         {panels + "Pause Menu/Rate Us Panel"}},
        // Every button the win can bring, together.
        {"success panel",
         [&] {
             show({panels + "CompletePanel", panels + "TopBar Complete",
                   panels + "CompletePanel/Restart", panels + "CompletePanel/Next",
                   panels + "CompletePanel/Promo"});
         },
         {panels + "CompletePanel", panels + "TopBar Complete"}},
        {"failure panel",
         [&] {
             show({panels + "FailPanel", panels + "TopBar Fail", panels + "FailPanel/Promo"});
         },
         {panels + "FailPanel", panels + "TopBar Fail"}},
        {"skip level offer",
         [&] { show({panels + "Skip Level Panel"}); },
         {panels + "Skip Level Panel"}},
        {"doubled reward", [&] { show({panels + "Reward Panel"}); }, {panels + "Reward Panel"}},
        {"bullet camera", [&] { show({panels + "Skip Bullet"}); }, {panels + "Skip Bullet"}},
    };
    // A row changes the mission scene by pausing or opening panels, so the next row starts from a
    // new load.
    for (const Screen& s : screens) {
        std::string error;
        ASSERT_TRUE(Runtime::load_scene_now("MyLevels", &error)) << error;
        frames(2);
        ASSERT_NE(pause_game::instance.get(), nullptr);
        s.open();
        frames(1);
        expect_laid_out(s.name, s.roots);
    }
}

} // namespace
} // namespace veltrane::test
