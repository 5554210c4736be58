#pragma once
// Where an interface element sits inside its parent: the anchor model. The anchors are fractions
// of the parent's rectangle; `anchored_position` moves the pivot away from the anchors' pivot
// point and `size_delta` is the size beyond the anchors' span (the full size when both anchors
// coincide). Reference units, origin bottom-left. An object under a canvas without a layout
// fills its parent.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <optional>

namespace veltrane {

// The element's rectangle inside `parent` (both in the same units).
Rect layout_rect(const Rect& parent, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot,
                 Vec2 anchored_position, Vec2 size_delta);

class RectLayout : public Behaviour {
    VELTRANE_COMPONENT(RectLayout, Behaviour)
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{0, 0};
    Vec2 size_delta{100, 100};

    static void describe(TypeBuilder<RectLayout>& t);

    Rect rect_in(const Rect& parent) const {
        return layout_rect(parent, anchor_min, anchor_max, pivot, anchored_position, size_delta);
    }
    // This element's rectangle on the reference screen (parents' scales included); empty when
    // the object is not under a canvas.
    std::optional<Rect> screen_rect() const;
};

} // namespace veltrane
