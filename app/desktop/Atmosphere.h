#pragma once
// Light and air of a scene by time of day and weather: the sky's gradient, the sun (or moon),
// the shade's colours, the haze and whether lamps and windows are lit.
#include "engine/math/Math.h"
#include "engine/render/Light.h"

namespace veltrane::desktop {

struct Atmosphere {
    Vec3 sun_direction{0.4f, 0.8f, -0.3f}; // towards the sun, normalised
    Vec3 sun_colour{1, 0.97f, 0.9f};       // direct light on a surface facing the sun
    Vec3 sky_zenith{0.25f, 0.45f, 0.8f};
    Vec3 sky_horizon{0.68f, 0.8f, 0.92f};
    Vec3 ambient_sky{0.42f, 0.46f, 0.52f}; // shade lit from above
    Vec3 ambient_ground{0.3f, 0.28f, 0.25f};
    Vec3 haze{0.7f, 0.78f, 0.86f};
    float haze_density = 0.0022f; // per metre
    float cloud_cover = 0.35f;    // 0 clear to 1 grey
    Vec3 cloud_colour{1, 1, 1};
    float shadow_strength = 0.8f; // how dark the sun's shadow is next to open light
    float sun_disc = 1;           // brightness of the disc in the sky
    float night = 0;              // 1 lights lamps and windows and shows stars
};

// The preset lit by `sun`: its colour and intensity tint the direct light; `sun_forward` is the
// light's forward (the way the light travels). Dusk lowers the sun to the horizon and night
// replaces it with the moon, keeping its bearing.
Atmosphere make_atmosphere(SkyPreset preset, Vec3 sun_forward, Color sun_colour, float intensity);

} // namespace veltrane::desktop
