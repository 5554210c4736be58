// The menu scene's screens leave the strip of the standard banner free: the banner shows under
// every one of them, and on a device a tap there goes to the advert, not to the button below.
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "game/menus/MainMenu.h"
#include "game/shop/GunSelection.h"
#include "game/shop/UpgradationOfGuns.h"
#include "game/state/Keys.h"
#include "tests/support/ContentFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veltrane::test {
namespace {

class MenuScreensTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // A returning player with the welcome reward collected: the menu opens on its main panel.
        returning_player();
        Prefs::set_int(keys::user_first_time, 1);
        Prefs::set_int(keys::Upgrade_Tutorial, 1);
        std::string error;
        ASSERT_TRUE(Runtime::load_scene_now("Menu Scene", &error)) << error;
        frames(2);
        SceneObject* frame = Runtime::find_path("Canvas/Main Panel/Ad Frame");
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->get_component<RectLayout>(), nullptr);
        banner = frame->get_component<RectLayout>()->screen_rect();
        ASSERT_TRUE(banner.has_value());
    }

    static bool overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
    // Every shown, clickable button under `root` that reaches into the banner's strip.
    void expect_clear_of_banner(const SceneObject& root, const std::string& screen) const {
        for (const auto& child : root.children()) {
            if (!child->active_in_hierarchy()) continue;
            const auto* button = child->get_component<Button>();
            const auto* layout = child->get_component<RectLayout>();
            if (button && button->interactable && layout) {
                std::optional<Rect> r = layout->screen_rect();
                if (r && overlap(*r, *banner))
                    ADD_FAILURE() << screen << ": \"" << child->name << "\" lies under the banner";
            }
            expect_clear_of_banner(*child, screen);
        }
    }

    std::optional<Rect> banner;
};

TEST_F(MenuScreensTest, NoScreenPutsAButtonUnderTheBanner) {
    struct Screen {
        const char* name;
        const char* panel;
        std::function<void()> open;
    };
    auto menu = [] { return MainMenu::instance.get(); };
    auto upgrades = [] { return Runtime::find_object_of_type<UpgradationOfGuns>(); };
    const Screen screens[] = {
        {"main panel", "Canvas/Main Panel", [] {}},
        {"rifle screen", "Canvas/Gun Selection Panel", [&] { menu()->Play(); }},
        {"upgrade screen", "Canvas/Upgrade Panel", [&] { upgrades()->UpgradeButtonWork(); }},
        {"selection screen", "Canvas/Level Selection Panel",
         [&] {
             menu()->Back();
             GunSelection::instance->Equip();
         }},
    };
    ASSERT_NE(menu(), nullptr);
    ASSERT_NE(upgrades(), nullptr);
    for (const Screen& s : screens) {
        s.open();
        frames(1);
        SceneObject* panel = Runtime::find_path(s.panel);
        ASSERT_NE(panel, nullptr) << s.name;
        ASSERT_TRUE(panel->active_in_hierarchy()) << s.name << " did not open";
        expect_clear_of_banner(*panel, s.name);
    }
}

} // namespace
} // namespace veltrane::test
