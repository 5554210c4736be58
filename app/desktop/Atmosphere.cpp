/*
 * Builds a scene's light and air in two steps. The light's direction of travel is turned into a
 * direction towards the sun and lifted clear of the horizon, then the preset overwrites the
 * defaults of a fresh Atmosphere. Presets that move the sun go through the same elevation helper,
 * so its bearing survives. Only the direct light depends on the colour and intensity passed in;
 * the other colours are fixed per preset.
 */
#include "app/desktop/Atmosphere.h"

#include <algorithm>
#include <cmath>

namespace veltrane::desktop {
namespace {

// The same bearing at another height above the horizon.
Vec3 at_elevation(Vec3 towards_sun, float degrees) {
    Vec2 flat(towards_sun.x, towards_sun.z);
    float len = glm::length(flat);
    // A sun straight overhead has no bearing, and dividing by its zero length would give NaN. The
    // fixed bearing used instead already has length 1 (0.36 + 0.64).
    flat = len > 1e-4f ? flat / len : Vec2(0.6f, -0.8f);
    float e = glm::radians(degrees);
    return glm::normalize(Vec3(flat.x * std::cos(e), std::sin(e), flat.y * std::cos(e)));
}

} // namespace

Atmosphere make_atmosphere(SkyPreset preset, Vec3 sun_forward, Color sun_colour, float intensity) {
    Atmosphere a;
    // Negated because the light's forward points away from the sun. The 0.1 limit below is the
    // sine of about 5.7 degrees, so a lift to 6 degrees (sine 0.105) ends just above it.
    Vec3 towards =
        glm::length(sun_forward) > 1e-4f ? -glm::normalize(sun_forward) : Vec3(0.4f, 0.8f, -0.3f);
    // A sun under the horizon lights nothing; keep it a little above.
    if (towards.y < 0.1f) towards = at_elevation(towards, 6);
    a.sun_direction = towards;
    const Vec3 tint = Vec3(sun_colour.r, sun_colour.g, sun_colour.b) * std::max(0.0f, intensity);
    switch (preset) {
    case SkyPreset::Clear:
        // Every field not set in a case keeps its default from the struct; here that is all but
        // the sun.
        a.sun_colour = tint * 1.05f;
        break;
    case SkyPreset::Overcast:
        a.sun_colour = tint * 0.3f;
        a.sky_zenith = {0.52f, 0.56f, 0.6f};
        a.sky_horizon = {0.72f, 0.74f, 0.76f};
        a.ambient_sky = {0.66f, 0.68f, 0.7f};
        a.ambient_ground = {0.4f, 0.4f, 0.39f};
        a.haze = {0.7f, 0.72f, 0.74f};
        a.haze_density = 0.004f;
        a.cloud_cover = 0.95f;
        a.cloud_colour = {0.78f, 0.79f, 0.8f};
        a.shadow_strength = 0.35f;
        a.sun_disc = 0;
        break;
    case SkyPreset::Dusk:
        a.sun_direction = at_elevation(towards, 7);
        a.sun_colour = tint * Vec3(1.1f, 0.62f, 0.34f);
        a.sky_zenith = {0.22f, 0.26f, 0.48f};
        a.sky_horizon = {0.95f, 0.58f, 0.38f};
        a.ambient_sky = {0.3f, 0.3f, 0.42f};
        a.ambient_ground = {0.24f, 0.18f, 0.16f};
        a.haze = {0.72f, 0.52f, 0.45f};
        a.haze_density = 0.003f;
        a.cloud_cover = 0.4f;
        a.cloud_colour = {1.0f, 0.62f, 0.45f};
        a.shadow_strength = 0.7f;
        a.night = 0.35f;
        break;
    case SkyPreset::Night:
        a.sun_direction = at_elevation(towards, 35);
        a.sun_colour = tint * Vec3(0.16f, 0.2f, 0.3f);
        a.sky_zenith = {0.01f, 0.02f, 0.06f};
        a.sky_horizon = {0.06f, 0.08f, 0.15f};
        a.ambient_sky = {0.07f, 0.08f, 0.13f};
        a.ambient_ground = {0.04f, 0.04f, 0.05f};
        a.haze = {0.05f, 0.06f, 0.1f};
        a.haze_density = 0.0025f;
        a.cloud_cover = 0.25f;
        a.cloud_colour = {0.12f, 0.13f, 0.18f};
        a.shadow_strength = 0.6f;
        a.sun_disc = 0.35f;
        a.night = 1;
        break;
    }
    return a;
}

} // namespace veltrane::desktop
