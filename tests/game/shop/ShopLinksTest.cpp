#include "game/shop/ShopLinks.h"

#include "engine/platform/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "tests/game/shop/ShopFixture.h"

#include <gtest/gtest.h>

namespace veltrane::test {
namespace {

class ShopLinksTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Display::reset();
    }
    void TearDown() override {
        Display::reset();
        ShopFixture::TearDown();
    }
    // An element of `size` whose centre sits at `at` of its parent (bottom-left anchors).
    static SceneObject* element(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size) {
        SceneObject* o = make(name, parent);
        auto* layout = o->add_component<RectLayout>();
        layout->anchor_min = layout->anchor_max = {0, 0};
        layout->anchored_position = at;
        layout->size_delta = size;
        return o;
    }
    static Vec2 centre_of(const SceneObject& o) {
        const Rect r = *o.get_component<RectLayout>()->screen_rect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

// The highlight frame and the gear icons sit under other parents than the buttons and slots they
// move onto, so only the laid-out rectangles can say where "onto" is.
TEST_F(ShopLinksTest, AnElementMovesOntoTheCentreOfAnotherUnderAnotherParent) {
    SceneObject* canvas = make("Canvas");
    canvas->add_component<Canvas>();
    SceneObject* row = element(canvas, "Name buttons", {640, 100}, {1000, 80});
    SceneObject* button = element(row, "Rifle 4", {700, 40}, {130, 60});
    SceneObject* panel = element(canvas, "Panel", {300, 500}, {400, 300});
    panel->transform().set_local_scale({0.5f, 0.5f, 1});
    SceneObject* frame = element(panel, "Highlight", {10, 10}, {140, 70});

    shop::move_to(*frame, *button);
    const Vec2 at = centre_of(*frame), want = centre_of(*button);
    EXPECT_NEAR(at.x, want.x, 0.01f);
    EXPECT_NEAR(at.y, want.y, 0.01f);
    EXPECT_EQ(frame->get_component<RectLayout>()->size_delta, (Vec2{140, 70}));

    // Objects outside an interface take the position.
    SceneObject* model = make("Model");
    SceneObject* spot = make("Spot");
    spot->transform().set_position({1, 2, 3});
    shop::move_to(*model, *spot);
    EXPECT_EQ(model->transform().position(), (Vec3{1, 2, 3}));
}

TEST_F(ShopLinksTest, ASoundCopyIsRemovedAfterItsClip) {
    auto click = std::make_unique<SceneObject>("Click");
    TemplateRef sound;
    sound.object = click.get();
    shop::play_copy(sound);
    shop::play_copy(sound);
    frames(1);
    EXPECT_EQ(scene->roots().size(), 2u);
    frames(static_cast<int>(shop::sound_copy_lifetime * 60) + 2);
    EXPECT_TRUE(scene->roots().empty());
}

} // namespace
} // namespace veltrane::test
