/*
 * Maps between positions in a rectangle and fractions in the growing direction, so its callers
 * need not handle the four directions themselves. slide_fraction() reads a pointer and
 * anchor_span() places a part; both mirror the reversed directions.
 */
#include "engine/ui/SlideDirection.h"

#include "engine/ui/RectLayout.h"

namespace veltrane {

// The names must stay in the order of the enumerators.
std::span<const char* const> enum_names(SlideDirection) {
    static constexpr const char* names[] = {"LeftToRight", "RightToLeft", "BottomToTop",
                                            "TopToBottom"};
    return names;
}

namespace {
bool is_vertical(SlideDirection d) {
    return d == SlideDirection::BottomToTop || d == SlideDirection::TopToBottom;
}
bool is_reversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}
} // namespace

float slide_fraction(SlideDirection direction, const Rect& rect, Vec2 point) {
    const bool vertical = is_vertical(direction);
    const float length = vertical ? rect.height : rect.width;
    // A rectangle with no length would divide by zero; it reads as the start.
    if (length <= 0) return 0;
    float t = vertical ? (point.y - rect.y) / length : (point.x - rect.x) / length;
    t = clamp01(t);
    return is_reversed(direction) ? 1 - t : t;
}

void anchor_span(RectLayout& layout, SlideDirection direction, float lo, float hi) {
    if (is_reversed(direction)) {
        // Mirroring swaps the ends: 0.2 to 0.5 becomes 0.5 to 0.8. The temporary keeps the new low
        // end until the old `lo` has been used.
        const float l = 1 - hi;
        hi = 1 - lo;
        lo = l;
    }
    if (is_vertical(direction)) {
        layout.anchor_min = {0, lo};
        layout.anchor_max = {1, hi};
    } else {
        layout.anchor_min = {lo, 0};
        layout.anchor_max = {hi, 1};
    }
}

} // namespace veltrane
