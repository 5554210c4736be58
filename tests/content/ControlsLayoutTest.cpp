// The mission controls at the window sizes players use, from 4:3 to 21:9 and down to 960 x 540:
// every control is on screen and none covers another.
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/platform/Display.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"
#include "game/state/Keys.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace veltrane::test {
namespace {

class ControlsLayoutTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        use_content_folder();
        TemplateLibrary::clear();
        Prefs::use(store.get());
        Prefs::set_int(keys::user, 1);
        Prefs::set_int(keys::Tutorial_lvl1, 1);
        Prefs::set_int(keys::Tutorial_lvl3, 1);
        Prefs::set_int(keys::level_num, 4);
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        TemplateLibrary::clear();
        Prefs::use(nullptr);
        Display::reset();
    }
    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
};

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_F(ControlsLayoutTest, TheMissionControlsFitEveryWindowWithoutOverlapping) {
    std::string error;
    ASSERT_TRUE(Runtime::load_scene_now("MyLevels", &error)) << error;
    frames(2);
    SceneObject* panel = Runtime::find_path("Canvas Of Panels/Controller Panel");
    ASSERT_NE(panel, nullptr);
    panel->set_active(true);
    SceneObject* pause = Runtime::find_path("Canvas Of Panels/Controller Panel/Pause Button");
    if (pause) pause->set_active(true);
    const struct {
        int w, h;
    } sizes[] = {{1024, 768},  {1280, 720}, {960, 540},  {1920, 1080},
                 {2560, 1080}, {1280, 960}, {3440, 1440}};
    for (const auto& size : sizes) {
        Display::set_size(size.w, size.h);
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        const Vec2 screen = ui::Screen::size();
        struct Control {
            std::string name;
            Rect rect;
        };
        std::vector<Control> controls;
        for (const auto& child : panel->children()) {
            if (!child->active_in_hierarchy() || !child->get_component<Selectable>()) continue;
            const auto r = UiTree::rect_of(*child);
            ASSERT_TRUE(r.has_value());
            EXPECT_TRUE(r->x >= 0 && r->y >= 0 && r->x + r->width <= screen.x &&
                        r->y + r->height <= screen.y)
                << child->name << " leaves the screen";
            controls.push_back({child->name, *r});
        }
        ASSERT_GE(controls.size(), 3u);
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(controls[i].rect, controls[j].rect))
                    << controls[i].name << " and " << controls[j].name;
    }
}

} // namespace
} // namespace veltrane::test
