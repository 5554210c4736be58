#pragma once
// Which way a slider or scroll bar grows, and the geometry both share.
#include "engine/math/Math.h"

#include <span>

namespace veltrane {

class RectLayout;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
std::span<const char* const> enum_names(SlideDirection); // names in data

// How far along `rect` the point lies in the growing direction, 0 to 1 (clamped).
float slide_fraction(SlideDirection direction, const Rect& rect, Vec2 point);
// Anchors `layout` over the span [lo, hi] (fractions in the growing direction) of its parent
// along the slide axis, and across the whole parent on the other axis.
void anchor_span(RectLayout& layout, SlideDirection direction, float lo, float hi);

} // namespace veltrane
