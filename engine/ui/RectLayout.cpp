/*
 * Turns anchors, pivot, offset and size into a rectangle, and registers the component that holds
 * them.
 */
#include "engine/ui/RectLayout.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiTree.h"

namespace veltrane {

Rect layout_rect(const Rect& parent, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot,
                 Vec2 anchored_position, Vec2 size_delta) {
    const Vec2 origin{parent.x, parent.y};
    const Vec2 span{parent.width, parent.height};
    const Vec2 lo = origin + anchor_min * span;
    const Vec2 hi = origin + anchor_max * span;
    const Vec2 size = (hi - lo) + size_delta;
    // Parent from 0 to 200, anchors 0 and 1, pivot 0.5, position 10, size delta -20: the size is
    // 180, the pivot lands at 100 + 10 = 110 and the corner at 110 - 90 = 20.
    const Vec2 pivot_point = lo + (hi - lo) * pivot + anchored_position;
    const Vec2 corner = pivot_point - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

std::optional<Rect> RectLayout::screen_rect() const {
    return UiTree::rect_of(object());
}

void RectLayout::describe(TypeBuilder<RectLayout>& t) {
    t.field("anchor_min", &RectLayout::anchor_min)
        .field("anchor_max", &RectLayout::anchor_max)
        .field("pivot", &RectLayout::pivot)
        .field("anchored_position", &RectLayout::anchored_position)
        .field("size_delta", &RectLayout::size_delta);
}

VELTRANE_REGISTER(RectLayout)

} // namespace veltrane
