#pragma once
// What one frame draws, gathered from the scene's drawing data before any GL call: camera views
// with their meshes, then interface quads and text. Keeping the gathering apart from GL lets
// tests read what would be drawn.
#include "app/desktop/Atmosphere.h"
#include "app/desktop/Models.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace veltrane::desktop {

struct MeshItem {
    Primitive mesh;
    Mat4 world;
    Color colour;
    bool casts_shadow = true;
    bool unlit = false;
    Surface surface = Surface::Plain;
    bool blob = false;     // a ground shadow, left out where the sun's shadow map covers
    bool additive = false; // adds light (flashes, sparks) instead of covering
};

struct PointLamp {
    Vec3 position;
    Vec3 colour; // times intensity
    float range = 10;
};

struct CameraView {
    Vec3 eye{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Rect viewport{0, 0, 1, 1}; // normalised, may reach outside the screen
    bool clear_colour = true;
    bool clear_depth = true;
    Color background{0.55f, 0.7f, 0.85f, 1};
    Vec3 light_direction{-0.4f, -1.0f, 0.3f};
    Color light_colour{1, 0.97f, 0.9f, 1};
    float ambient = 0.45f;
    float fog_start = 60, fog_end = 400;
    Color fog_colour{0.62f, 0.72f, 0.82f, 1};
    // Outdoors under a sun: the generated sky, the distant ring and the sun's shadows.
    bool sky = false;
    bool sun_shadows = false;
    Atmosphere atmosphere;
    std::vector<PointLamp> lamps;
    float time = 0;   // seconds, to drift the clouds
    float far = 1000; // the camera's far plane
    std::vector<MeshItem> meshes;
};

// An image in screen pixels (origin bottom-left): a plain or procedural sprite, tinted, and
// optionally filled partially.
struct UiQuad {
    Rect rect;
    Color colour;
    std::string sprite;  // "" plain; see SpritePainter.h for the procedural ones
    int fill_method = 0; // 0 whole, 1 horizontal, 2 vertical, 3 radial 360
    float fill_amount = 1;
    bool fill_origin_flip = false; // horizontal from the right, vertical from the top
    float radial_start = 90;       // degrees counter-clockwise from +X (90: the top)
    bool clockwise = true;
    Rect screen;        // the whole screen, for sprites that darken around themselves
    float rotation = 0; // degrees counter-clockwise about the rectangle's centre
};

struct UiTextRun {
    std::string text;
    Color colour;
};

struct UiText {
    Rect rect;
    std::vector<UiTextRun> runs;
    float size = 24;
    int align_x = 0; // -1 left, 0 centre, 1 right
    int align_y = 0; // -1 bottom, 0 middle, 1 top
};

struct UiItem {
    bool is_text = false;
    UiQuad quad;
    UiText text;
};

struct DrawList {
    std::vector<CameraView> views;
    std::vector<UiItem> ui; // in drawing order
};

} // namespace veltrane::desktop
