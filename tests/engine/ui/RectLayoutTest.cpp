/*
 * Checks how anchors, pivot, position and size become a rectangle, first through layout_rect with
 * a literal parent, then on live objects that take the parent rectangle from the object above
 * them. The live tests build a canvas and elements with the UiFixture helpers and read the results
 * from UiTree::rect_of or RectLayout::screen_rect, in reference units with y growing upwards. The
 * last test changes the window size; the fixture resets Display before and after each test, so the
 * change does not carry over.
 */
#include "engine/ui/RectLayout.h"

#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiFixture.h"

using namespace veltrane;
using namespace veltrane::test;

namespace {

// Rows are filled by position, and the five Vec2 values stand in the order layout_rect takes them.
// Swapping two of them would still compile and quietly give a row another meaning.
struct LayoutCase {
    const char* what;
    Vec2 anchor_min, anchor_max, pivot, anchored_position, size_delta;
    Rect expected;
};

// Compares with a small tolerance because the rectangles come from float arithmetic. The label
// goes on each check so that a failure inside a table loop names its row, and a wrong x does not
// stop the other three from being reported.
void expect_rect(const Rect& r, const Rect& e, const std::string& what) {
    EXPECT_NEAR(r.x, e.x, 1e-3) << what;
    EXPECT_NEAR(r.y, e.y, 1e-3) << what;
    EXPECT_NEAR(r.width, e.width, 1e-3) << what;
    EXPECT_NEAR(r.height, e.height, 1e-3) << what;
}

} // namespace

TEST(RectLayoutMath, AnchorsPivotPositionAndSizeGiveTheRectangle) {
    // Parent: 400 × 200 with its corner at (100, 50).
    const Rect parent{100, 50, 400, 200};
    // Size is the anchor span times the parent size plus size_delta. The corner is the anchor
    // point plus anchored_position minus pivot times size. For the top-right anchor with a centre
    // pivot, x = 100 + 400 - 0.5 × 50 = 475 and y = 50 + 200 - 0.5 × 20 = 240. With the 10-unit
    // margin, width = 400 - 20 = 380 and x = 100 + 0.5 × 400 - 0.5 × 380 = 110.
    const LayoutCase cases[] = {
        {"centred, fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 40},
         {250, 130, 100, 40}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {20, -10},
         {100, 40},
         {270, 120, 100, 40}},
        {"bottom-left corner, pivot there",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {50, 20},
         {110, 60, 50, 20}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 20},
         {440, 220, 50, 20}},
        {"top-right anchor, centre pivot",
         {1, 1},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {50, 20},
         {475, 240, 50, 20}},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50, 400, 200}},
        {"stretched with a 10-unit margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {110, 60, 380, 180}},
        {"stretched across, fixed height at the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {100, 220, 400, 30}},
        {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 200, 200}},
        {"stretched, pivot at a corner, moved",
         {0, 0},
         {1, 1},
         {0, 0},
         {5, 5},
         {-10, 0},
         {105, 55, 390, 200}},
    };
    for (const LayoutCase& c : cases)
        expect_rect(layout_rect(parent, c.anchor_min, c.anchor_max, c.pivot, c.anchored_position,
                                c.size_delta),
                    c.expected, c.what);
}

using Layout = UiFixture;

TEST_F(Layout, NestedElementsLayOutInsideTheirParentsOnTheReferenceScreen) {
    SceneObject* root = canvas("Canvas");
    SceneObject* panel = element(root, "Panel", {100, 100, 400, 200});
    auto* button_layout = Runtime::create_object("Button", panel)->add_component<RectLayout>();
    // Both anchors sit on the panel's lower-right corner, (500, 100). With the pivot on the
    // button's own lower-right corner it extends left from there, so x = 500 - 80 = 420.
    button_layout->anchor_min = button_layout->anchor_max = {1, 0};
    button_layout->pivot = {1, 0};
    button_layout->size_delta = {80, 30};
    SceneObject* plain = Runtime::create_object("Plain", panel);

    expect_rect(*UiTree::rect_of(*root), {0, 0, 1280, 720}, "canvas");
    expect_rect(*UiTree::rect_of(*panel), {100, 100, 400, 200}, "panel");
    expect_rect(*button_layout->screen_rect(), {420, 100, 80, 30},
                "button at the panel's lower right");
    expect_rect(*UiTree::rect_of(*plain), {100, 100, 400, 200}, "no layout: fills its parent");
    // An object with neither a parent nor a canvas has no rectangle, and the result tests false.
    // The other checks dereference the result directly because their objects hang under a canvas.
    EXPECT_FALSE(UiTree::rect_of(*Runtime::create_object("Loose")));
}

TEST_F(Layout, ScaleShrinksAnElementAndItsChildrenAboutItsPivot) {
    SceneObject* root = canvas("Canvas");
    SceneObject* scope = element(root, "Scope", {0, 0, 200, 100});
    // element() puts the pivot at the lower-left corner, and scaling keeps the pivot fixed. Moving
    // the pivot to the centre therefore needs a position half the size further on: (100, 50) - 0.5
    // × (200, 100) is still (0, 0).
    scope->get_component<RectLayout>()->pivot = {0.5f, 0.5f};
    scope->get_component<RectLayout>()->anchored_position = {
        100, 50}; // pivot at the centre, same rectangle
    SceneObject* child = element(scope, "Dot", {0, 0, 20, 20});
    // The pivot stays at (100, 50) while the size halves to 100 × 50, which puts the corner at
    // (50, 25). The child starts at that corner and its 20 units become 10.
    scope->transform().set_local_scale({0.5f, 0.5f, 1});
    expect_rect(*UiTree::rect_of(*scope), {50, 25, 100, 50}, "half size about the centre");
    expect_rect(*UiTree::rect_of(*child), {50, 25, 10, 10}, "the child shrinks with it");
    // A zero scale still gives a rectangle, an empty one at the pivot, rather than no result.
    scope->transform().set_local_scale({0, 0, 0});
    expect_rect(*UiTree::rect_of(*scope), {100, 50, 0, 0}, "scaled to nothing");
}

TEST_F(Layout, AWiderWindowGainsReferenceWidthAndScalesToPixels) {
    // 4:3 keeps the reference width and gains height.
    Display::set_size(1024, 768);
    // The width ratio 1024 / 1280 = 0.8 is smaller than the height ratio 768 / 720, so it sets the
    // scale, and the height becomes 768 / 0.8 = 960.
    EXPECT_NEAR(ui::Screen::scale(), 0.8f, 1e-5);
    EXPECT_NEAR(ui::Screen::size().x, 1280, 1e-3);
    EXPECT_NEAR(ui::Screen::size().y, 960, 1e-3);
    // 2560 × 1080: width ratio 2, height ratio 1.5, scale the smaller, so the reference
    // screen still holds all of 1280 × 720.
    Display::set_size(2560, 1080);
    const float s = 1.5f;
    EXPECT_NEAR(ui::Screen::scale(), s, 1e-5);
    EXPECT_NEAR(ui::Screen::size().x, 2560 / s, 1e-3);
    EXPECT_NEAR(ui::Screen::size().y, 720, 1e-3);
    SceneObject* root = canvas("Canvas");
    auto* layout = Runtime::create_object("TopRight", root)->add_component<RectLayout>();
    layout->anchor_min = layout->anchor_max = layout->pivot = {1, 1};
    layout->size_delta = {100, 50};
    const Rect r = *layout->screen_rect();
    EXPECT_NEAR(r.x + r.width, 2560 / s, 1e-3) << "stays in the corner";
    // to_pixels multiplies by the scale, so the right edge at about 1706.67 reference units lands
    // on pixel 2560, the window's edge.
    const Rect px = ui::Screen::to_pixels(r);
    EXPECT_NEAR(px.x + px.width, 2560, 1e-2);
    EXPECT_NEAR(px.height, 50 * s, 1e-3);
}
