#pragma once
// Where the sun's shadow map looks: a box along the sun's rays around the part of a camera's
// view nearest to it, so a wide view gets shadows across the street and a zoomed scope gets the
// map's whole resolution on the little it sees.
#include "engine/math/Math.h"

namespace veltrane::desktop {

struct ShadowFit {
    Mat4 view_projection{1.0f}; // world to the map's clip space
    float reach = 0;            // metres of the view, from the eye, the map covers
    float texel = 0;            // metres one texel spans across
};

// `towards_sun` is normalised; `resolution` the map's size in texels. The box's sides are
// snapped to whole texels so the shadows stay still while the camera turns.
ShadowFit fit_sun_shadow(const Mat4& view, const Mat4& projection, Vec3 towards_sun,
                         int resolution);

} // namespace veltrane::desktop
