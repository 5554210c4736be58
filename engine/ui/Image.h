#pragma once
// A coloured rectangle, optionally showing a named sprite, of which only `fill_amount` (0 to 1)
// is drawn. Horizontal fill grows from the left (`fill_origin` 0) or the right (1); vertical from
// the bottom (0) or the top (1); radial 360 sweeps around the centre starting at the bottom
// (0), right (1), top (2) or left (3), clockwise or not. Pointers hit the whole rectangle
// whatever the fill.
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace veltrane {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    VELTRANE_COMPONENT(Image, Graphic)
public:
    std::string sprite; // empty: a plain coloured rectangle
    FillMethod fill_method = FillMethod::Horizontal;
    int fill_origin = 0;
    bool fill_clockwise = true;
    float fill_amount = 1;

    static void describe(TypeBuilder<Image>& t);

    // The drawn part in the image's own unit square ((0, 0) bottom-left, (1, 1) top-right) as a
    // triangle fan around its first point (the centre, for radial fill); empty when nothing is
    // drawn. Scale it by the element's rectangle for positions and use it as is for sprite UVs.
    std::vector<Vec2> fill_polygon() const;
    // Whether a point of the unit square is drawn.
    bool fill_contains(Vec2 unit_point) const;
};

} // namespace veltrane
