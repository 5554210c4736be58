/*
 * Turns one interface quad into coloured triangles, so every named sprite is drawn as geometry and
 * none is read from an image. A quad is first painted upright, either as a radial sweep or as a
 * full shape that is then cropped to its filled part, and its new vertices are turned about the
 * quad's centre last. The drawing helpers share one output vector and one current colour, and
 * append without touching what is already there. Coordinates have y pointing up, so angles grow
 * counter-clockwise and a rectangle's x and y are its lower left corner.
 */
#include "app/desktop/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace veltrane::desktop {
namespace {

constexpr float pi = 3.14159265f;

// Holds the caller's vector by reference, so it must not outlive it. Winding is not uniform across
// shapes: arrow_left is the mirror image of arrow_right, so culling by facing would drop one of
// them.
struct Painter {
    std::vector<UiVertex>& out;
    Vec4 colour;

    // Each corner has its own colour, which is how bands fade: the renderer blends between
    // corners. The middle field is zero for every vertex, as no shape here needs it.
    void tri(Vec2 a, Vec2 b, Vec2 c, Vec4 ca, Vec4 cb, Vec4 cc) {
        out.push_back({a, {0, 0}, ca});
        out.push_back({b, {0, 0}, cb});
        out.push_back({c, {0, 0}, cc});
    }
    void tri(Vec2 a, Vec2 b, Vec2 c) { tri(a, b, c, colour, colour, colour); }
    void rect(Rect r, Vec4 c) {
        Vec2 a(r.x, r.y), b(r.x + r.width, r.y), d(r.x + r.width, r.y + r.height),
            e(r.x, r.y + r.height);
        tri(a, b, d, c, c, c);
        tri(a, d, e, c, c, c);
    }
    void rect(Rect r) { rect(r, colour); }
    // Ellipse sector from angle a0 to a1 (radians, counter-clockwise from +X).
    void sector(Vec2 centre, Vec2 radius, float a0, float a1, int segments = 48) {
        // `segments` counts a whole circle and is scaled by the share swept, so a quarter at 48
        // gets about 12. At least one keeps the divisions below defined when both angles are
        // equal.
        int n = std::max(1, static_cast<int>(std::ceil(static_cast<float>(segments) *
                                                       std::fabs(a1 - a0) / (2 * pi))));
        for (int i = 0; i < n; ++i) {
            float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
            // The end of one step is computed exactly as the start of the next, so neighbouring
            // triangles meet without cracks.
            float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(n);
            tri(centre, centre + radius * Vec2(std::cos(t0), std::sin(t0)),
                centre + radius * Vec2(std::cos(t1), std::sin(t1)));
        }
    }
    // Enough segments round the whole circle that no facet shows at this size on screen.
    static int smooth_segments(float radius) {
        // Radius 100 gives 80 segments; small shapes stay at 48, and from radius 320 the count is
        // held at 256.
        return std::clamp(static_cast<int>(radius * 0.8f), 48, 256);
    }
    void ellipse(Vec2 centre, Vec2 radius) {
        sector(centre, radius, 0, 2 * pi, smooth_segments(std::max(radius.x, radius.y)));
    }
    // A full ring between two ellipses that share a centre, fading from `c_outer` to `c_inner`. It
    // takes its colours as arguments and ignores the current one.
    void band(Vec2 centre, Vec2 outer, Vec2 inner, Vec4 c_outer, Vec4 c_inner, int segments = 64) {
        for (int i = 0; i < segments; ++i) {
            float t0 = 2 * pi * static_cast<float>(i) / static_cast<float>(segments);
            float t1 = 2 * pi * static_cast<float>(i + 1) / static_cast<float>(segments);
            Vec2 d0(std::cos(t0), std::sin(t0)), d1(std::cos(t1), std::sin(t1));
            Vec2 o0 = centre + outer * d0, o1 = centre + outer * d1, i0 = centre + inner * d0,
                 i1 = centre + inner * d1;
            tri(o0, o1, i1, c_outer, c_outer, c_inner);
            tri(o0, i1, i0, c_outer, c_inner, c_inner);
        }
    }
    // An annulus sector of a circle, from angle a0 to a1.
    void arc(Vec2 centre, float outer, float inner, float a0, float a1, int segments) {
        for (int i = 0; i < segments; ++i) {
            float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
            float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(segments);
            Vec2 d0(std::cos(t0), std::sin(t0)), d1(std::cos(t1), std::sin(t1));
            tri(centre + outer * d0, centre + outer * d1, centre + inner * d1);
            tri(centre + outer * d0, centre + inner * d1, centre + inner * d0);
        }
    }
    void line(Vec2 a, Vec2 b, float width) {
        Vec2 d = b - a;
        float len = glm::length(d);
        // Two equal points have no direction, and dividing by the length below would give NaN
        // positions.
        if (len <= 0) return;
        // The normal is half the width long, so the line spreads evenly to both sides. The ends
        // are cut square at `a` and `b`, with nothing added beyond them.
        Vec2 n = Vec2(-d.y, d.x) / len * (width * 0.5f);
        tri(a - n, b - n, b + n);
        tri(a - n, b + n, a + n);
    }
    void rounded(Rect r, float radius) {
        // A radius above half the shorter side would give the strips below a negative size. A 100
        // by 20 rectangle therefore takes at most 10.
        radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
        // The full-height middle, two side strips and four corner sectors meet without
        // overlapping, so a translucent colour stays even over the whole shape.
        rect({r.x + radius, r.y, r.width - 2 * radius, r.height});
        rect({r.x, r.y + radius, radius, r.height - 2 * radius});
        rect({r.x + r.width - radius, r.y + radius, radius, r.height - 2 * radius});
        Vec2 rr(radius, radius);
        // The count is for a whole circle: each corner gets a quarter of it.
        const int n = smooth_segments(radius);
        sector({r.x + radius, r.y + radius}, rr, pi, 1.5f * pi, n);
        sector({r.x + r.width - radius, r.y + radius}, rr, 1.5f * pi, 2 * pi, n);
        sector({r.x + r.width - radius, r.y + r.height - radius}, rr, 0, 0.5f * pi, n);
        sector({r.x + radius, r.y + r.height - radius}, rr, 0.5f * pi, pi, n);
    }
    // The outline of rounded(): straight edges and quarter arcs, `width` thick.
    void rounded_frame(Rect r, float radius, float width) {
        radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
        // Keeps the inner radius of the corner arcs from going below zero.
        width = std::min(width, radius);
        rect({r.x + radius, r.y, r.width - 2 * radius, width});
        rect({r.x + radius, r.y + r.height - width, r.width - 2 * radius, width});
        rect({r.x, r.y + radius, width, r.height - 2 * radius});
        rect({r.x + r.width - width, r.y + radius, width, r.height - 2 * radius});
        // arc() wants the count for one corner, so the whole-circle figure is divided by four: 12
        // for small corners, up to 64.
        const int n = std::max(4, smooth_segments(radius) / 4);
        const float in = radius - width;
        arc({r.x + radius, r.y + radius}, radius, in, pi, 1.5f * pi, n);
        arc({r.x + r.width - radius, r.y + radius}, radius, in, 1.5f * pi, 2 * pi, n);
        arc({r.x + r.width - radius, r.y + r.height - radius}, radius, in, 0, 0.5f * pi, n);
        arc({r.x + radius, r.y + r.height - radius}, radius, in, 0.5f * pi, pi, n);
    }
};

// A radial fill is a sector from its start direction. Round sprites sweep their ellipse;
// rectangles sweep out to their edges.
void paint_radial(Painter& p, const UiQuad& q) {
    // The caller handles empty and complete fills itself, so the amount here lies strictly between
    // 0 and 1.
    const Rect& r = q.rect;
    Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    Vec2 half(r.width * 0.5f, r.height * 0.5f);
    float sweep = 2 * pi * std::clamp(q.fill_amount, 0.0f, 1.0f);
    float start = q.radial_start * pi / 180.0f;
    // Angles grow counter-clockwise, so a clockwise fill runs downwards: a quarter fill from 90
    // degrees ends at 0.
    float end = q.clockwise ? start - sweep : start + sweep;
    // Every sprite other than these two is swept as an ellipse, whatever its full shape looks
    // like.
    bool rectangular = q.sprite.empty() || q.sprite == "rounded";
    auto edge = [&](float a) {
        Vec2 d(std::cos(a), std::sin(a));
        if (!rectangular) return centre + half * d;
        // Stretches the direction until it meets the nearest side. With half sizes 50 and 20,
        // angle 0 gives 50, while 45 degrees gives about 28.3 and lands on (20, 20), the top side.
        // The small floor avoids dividing by zero for a flat rectangle.
        float k = 1.0f / std::max(std::fabs(d.x) / std::max(half.x, 1e-6f),
                                  std::fabs(d.y) / std::max(half.y, 1e-6f));
        return centre + d * k;
    };
    // A full turn would take 96 steps, so a quarter takes about 24.
    const int n = std::max(1, static_cast<int>(std::ceil(96.0f * sweep / (2 * pi))));
    for (int i = 0; i < n; ++i) {
        float a0 = start + (end - start) * static_cast<float>(i) / static_cast<float>(n);
        float a1 = start + (end - start) * static_cast<float>(i + 1) / static_cast<float>(n);
        p.tri(centre, edge(a0), edge(a1));
    }
}

// Enough segments that the polygon strays from the true circle by under a tenth of a pixel.
int circle_segments(float radius) {
    // Also keeps a zero radius out of the division below.
    if (radius <= 1) return 16;
    // Radius 500 gives a step of about 0.02 radians and so 315 segments.
    const float step = std::acos(std::max(-1.0f, 1.0f - 0.1f / radius));
    return std::clamp(static_cast<int>(std::ceil(2 * pi / step)), 16, 2048);
}

// An axis-aligned bar on whole pixels, `width` rounded to an odd count of them and centred on
// the pixel under `centre`, so a reticle line is as sharp at every window size.
Rect crisp_bar(float centre, float from, float to, float width, bool horizontal) {
    // Width 2 becomes 3 and width 4 becomes 5. An odd width around a pixel's middle puts both long
    // edges on pixel borders: centre 10.7 moves to 10.5, and width 3 then covers 9 to 12.
    const float w = 2 * std::round((std::max(1.0f, width) - 1) * 0.5f) + 1;
    const float c = std::floor(centre) + 0.5f;
    // The ends may come in either order; sorting them keeps the length from going negative.
    const float a = std::round(std::min(from, to)), b = std::round(std::max(from, to));
    return horizontal ? Rect{a, c - w * 0.5f, b - a, w} : Rect{c - w * 0.5f, a, w, b - a};
}

// Paints from the outside in: the dark surround, the shading and rim of the lens, then the reticle
// on top. Of the quad's colour only the alpha is read; the shades are fixed here.
void paint_scope(Painter& p, const UiQuad& q) {
    Rect r = q.rect;
    Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // The shorter side sets the radius, so the lens stays round in a rectangle of any proportions.
    float radius = std::min(r.width, r.height) * 0.5f;
    Vec4 dark(0.02f, 0.02f, 0.02f, q.colour.a);
    // Without a screen rectangle the surround darkens only the quad itself.
    Rect screen = q.screen.width > 0 ? q.screen : r;
    // Surround: four rectangles around the circle's square, then the corners of that square.
    p.rect({screen.x, screen.y, screen.width, centre.y - radius - screen.y}, dark);
    p.rect(
        {screen.x, centre.y + radius, screen.width, screen.y + screen.height - centre.y - radius},
        dark);
    p.rect({screen.x, centre.y - radius, centre.x - radius - screen.x, 2 * radius}, dark);
    p.rect({centre.x + radius, centre.y - radius, screen.x + screen.width - centre.x - radius,
            2 * radius},
           dark);
    // Corners between the square and the circle.
    const int segments = circle_segments(radius);
    // Each step fills the gap between a piece of the circle and the matching piece of the square
    // with two triangles. The bands below use the same segment count, so their corners lie at the
    // same angles as these.
    for (int i = 0; i < segments; ++i) {
        float t0 = 2 * pi * static_cast<float>(i) / static_cast<float>(segments),
              t1 = 2 * pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vec2 a = centre + radius * Vec2(std::cos(t0), std::sin(t0));
        Vec2 b = centre + radius * Vec2(std::cos(t1), std::sin(t1));
        auto to_square = [&](Vec2 d) {
            // Dividing by the larger component moves a direction out to the square: (0.6, 0.8)
            // becomes (0.75, 1) times the radius.
            float m = std::max(std::fabs(d.x), std::fabs(d.y));
            return centre + d / m * radius;
        };
        p.tri(a, to_square(Vec2(std::cos(t0), std::sin(t0))),
              to_square(Vec2(std::cos(t1), std::sin(t1))), dark, dark, dark);
        p.tri(a, to_square(Vec2(std::cos(t1), std::sin(t1))), b, dark, dark, dark);
    }
    // Vignette toward the rim, then the rim: a dark ring whose inner edge fades over one pixel,
    // which is the edge the eye follows (an edge of whole triangles shows steps).
    p.band(centre, Vec2(radius), Vec2(radius * 0.82f), Vec4(0, 0, 0, 0.85f * q.colour.a),
           Vec4(0, 0, 0, 0), segments);
    // Radius 500 gives a rim 4 pixels wide; below 375 the minimum of 3 applies.
    const float rim = std::max(3.0f, radius * 0.008f);
    const Vec4 rim_colour(0.1f, 0.1f, 0.1f, q.colour.a);
    // The same shade as the rim with zero alpha, so the fade changes only opacity and brings in no
    // other tint.
    const Vec4 clear(0.1f, 0.1f, 0.1f, 0);
    // The outer edge blends from the surround into the rim over one pixel centred on the radius.
    // The next band is solid and stops half a pixel short of the rim's inner edge, where the last
    // one fades out.
    p.band(centre, Vec2(radius + 0.5f), Vec2(radius - 0.5f), dark, rim_colour, segments);
    p.band(centre, Vec2(radius - 0.5f), Vec2(radius - rim + 0.5f), rim_colour, rim_colour,
           segments);
    p.band(centre, Vec2(radius - rim + 0.5f), Vec2(radius - rim - 0.5f), rim_colour, clear,
           segments);
    // Crosshair: thick outer posts, thin centre lines, range marks on both axes; all of them
    // on whole pixels.
    p.colour = Vec4(0.02f, 0.02f, 0.02f, 0.95f);
    const float thin = std::max(1.0f, radius * 0.004f), thick = std::max(3.0f, radius * 0.02f);
    // At radius 500 the posts run from 175 to 496 pixels off the centre, ending where the rim
    // begins, and the thin lines fill the space inside 175.
    const float inner = radius * 0.35f, edge = radius - rim;
    p.rect(crisp_bar(centre.y, centre.x - edge, centre.x - inner, thick, true));
    p.rect(crisp_bar(centre.y, centre.x + inner, centre.x + edge, thick, true));
    p.rect(crisp_bar(centre.x, centre.y - edge, centre.y - inner, thick, false));
    p.rect(crisp_bar(centre.x, centre.y + inner, centre.y + edge, thick, false));
    p.rect(crisp_bar(centre.y, centre.x - inner, centre.x + inner, thin, true));
    // The vertical line leaves out the pixel the horizontal one covers, so they do not darken
    // where they cross.
    const Rect across = crisp_bar(centre.y, 0, 1, thin, true);
    // The edges of `across` are already whole pixels, so rounding leaves them alone and both
    // halves touch the horizontal line exactly.
    p.rect(crisp_bar(centre.x, centre.y - inner, across.y, thin, false));
    p.rect(crisp_bar(centre.x, across.y + across.height, centre.y + inner, thin, false));
    // At radius 500 the marks stand 35, 70, 105 and 140 pixels out, all within the thin part of
    // the lines. Every second one is longer, reaching 12.5 pixels to each side instead of 7.5.
    for (int k = 1; k <= 4; ++k) {
        float d = radius * 0.07f * static_cast<float>(k);
        float m = radius * (k % 2 == 0 ? 0.025f : 0.015f);
        for (float s : {-1.0f, 1.0f}) {
            // Each mark is drawn as two pieces that stop at the line it crosses, for the same
            // reason as the centre lines.
            p.rect(crisp_bar(centre.x + s * d, centre.y - m, across.y, thin, false));
            p.rect(
                crisp_bar(centre.x + s * d, across.y + across.height, centre.y + m, thin, false));
            // Only the position and thickness across the vertical line are used; the 0 and 1 are
            // placeholder ends.
            const Rect down = crisp_bar(centre.x, 0, 1, thin, false);
            p.rect(crisp_bar(centre.y + s * d, centre.x - m, down.x, thin, true));
            p.rect(crisp_bar(centre.y + s * d, down.x + down.width, centre.x + m, thin, true));
        }
    }
}

// Picks the geometry by sprite name and draws it complete; the fill amount is applied by the
// caller. Most measures are fractions of the rectangle, so shapes stretch with it, while line
// widths often follow the shorter side and have a minimum in pixels.
void paint_shape(Painter& p, const UiQuad& q) {
    const Rect& r = q.rect;
    Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    Vec2 half(r.width * 0.5f, r.height * 0.5f);
    const std::string& s = q.sprite;
    if (s.empty())
        p.rect(r);
    else if (s == "rounded")
        p.rounded(r, std::min(r.width, r.height) * 0.2f);
    else if (s == "frame")
        p.rounded_frame(r, std::min(r.width, r.height) * 0.2f,
                        std::max(2.0f, std::min(r.width, r.height) * 0.05f));
    else if (s == "circle" || s == "dot" || s == "coin") {
        // A dot is a circle at half size in the same rectangle, leaving a clear margin round it.
        p.ellipse(centre, s == "dot" ? half * 0.5f : half);
        if (s == "coin") {
            Vec4 c = p.colour;
            // The coin's inner ring is a darker shade of the coin's own colour, with blue lowered
            // most, so it follows any tint.
            p.colour = Vec4(c.x * 0.75f, c.y * 0.75f, c.z * 0.6f, c.w);
            p.band(centre, half * 0.8f, half * 0.68f, p.colour, p.colour, 32);
            p.colour = c;
        }
    } else if (s == "ring") {
        // A 100-pixel ring is 6 pixels thick; the minimum of 2 keeps small ones visible.
        float w = std::max(2.0f, std::min(r.width, r.height) * 0.06f);
        p.band(centre, half, half - Vec2(w), p.colour, p.colour);
    } else if (s == "scope")
        paint_scope(p, q);
    else if (s == "bullet") {
        p.rect({r.x + r.width * 0.25f, r.y, r.width * 0.5f, r.height * 0.7f});
        p.tri({r.x + r.width * 0.25f, r.y + r.height * 0.7f},
              {r.x + r.width * 0.75f, r.y + r.height * 0.7f}, {centre.x, r.y + r.height});
    } else if (s == "blood") {
        // Each drop is an offset from the centre and a size, in units of the half rectangle. The
        // size is multiplied by 1.4 when drawn, so the first reaches 0.63 of the way out, and the
        // furthest drop still ends inside the rectangle.
        const Vec3 drops[] = {{0, 0, 0.45f},         {0.5f, 0.3f, 0.2f},    {-0.45f, 0.35f, 0.18f},
                              {0.35f, -0.5f, 0.15f}, {-0.5f, -0.4f, 0.22f}, {0.1f, 0.6f, 0.12f},
                              {0.7f, -0.05f, 0.1f}};
        for (const Vec3& d : drops)
            p.ellipse(centre + Vec2(d.x, d.y) * half, half * d.z * 1.4f);
    } else if (s == "vignette") {
        // Deepest at the edges and clear in the middle, so a full overlay still leaves the aim.
        Vec4 clear(p.colour.x, p.colour.y, p.colour.z, 0);
        // An ellipse needs about 1.42 times the half size to pass through the corners, so 1.45
        // covers the whole rectangle and spills a little beyond its sides.
        p.band(centre, half * 1.45f, half * 0.45f, p.colour, clear);
    } else if (s == "diamond") {
        p.tri({centre.x, r.y}, {r.x + r.width, centre.y}, {centre.x, r.y + r.height});
        p.tri({centre.x, r.y}, {centre.x, r.y + r.height}, {r.x, centre.y});
    } else if (s == "arrow_left" || s == "arrow_right") {
        // A head on a shaft: a bare triangle in a square box reads the same from three sides.
        float dir = s == "arrow_left" ? -1.0f : 1.0f;
        // With a half width of 50, arrow_right has its tip at +50, the base of its head at +5 and
        // its tail at -50, so the shaft is 55 long.
        float neck = centre.x + dir * half.x * 0.1f;
        p.tri({centre.x + dir * half.x, centre.y}, {neck, centre.y + half.y * 0.8f},
              {neck, centre.y - half.y * 0.8f});
        float shaft = half.y * 0.32f;
        float tail = centre.x - dir * half.x;
        // The tail lies right of the neck for arrow_left and left of it for arrow_right; taking
        // the minimum and the absolute value keeps the width positive for both.
        p.rect({std::min(tail, neck), centre.y - shaft, std::abs(neck - tail), 2 * shaft});
    } else if (s == "play") {
        p.tri({centre.x + half.x, centre.y}, {centre.x - half.x, centre.y + half.y},
              {centre.x - half.x, centre.y - half.y});
    } else if (s == "pause") {
        p.rect({r.x + r.width * 0.15f, r.y, r.width * 0.25f, r.height});
        p.rect({r.x + r.width * 0.6f, r.y, r.width * 0.25f, r.height});
    } else if (s == "lock") {
        p.rounded({r.x, r.y, r.width, r.height * 0.6f}, r.width * 0.1f);
        // The shackle is a whole ring centred on the top edge of the body; its upper half rises to
        // the top of the rectangle and its lower half falls over the body.
        p.band({centre.x, r.y + r.height * 0.6f}, {half.x * 0.6f, half.y * 0.8f},
               {half.x * 0.4f, half.y * 0.6f}, p.colour, p.colour, 24);
    } else if (s == "star") {
        for (int i = 0; i < 5; ++i) {
            // The first tip points straight up and the others follow 72 degrees apart. The notches
            // lie 36 degrees to either side of a tip at 40 percent of its distance, and
            // neighbouring arms share them.
            float a = 0.5f * pi + 2 * pi * static_cast<float>(i) / 5;
            float b = a + 2 * pi / 10, c = a - 2 * pi / 10;
            Vec2 tip = centre + half * Vec2(std::cos(a), std::sin(a));
            Vec2 l = centre + half * 0.4f * Vec2(std::cos(b), std::sin(b));
            Vec2 rr = centre + half * 0.4f * Vec2(std::cos(c), std::sin(c));
            p.tri(centre, rr, tip);
            p.tri(centre, tip, l);
        }
    } else if (s == "heart") {
        // Each lobe sits 0.45 of the half width off the middle with a radius of 0.55, so the pair
        // just reaches both sides. The triangle below joins them and tapers to the bottom edge.
        p.ellipse(centre + Vec2(-half.x * 0.45f, half.y * 0.3f), half * 0.55f);
        p.ellipse(centre + Vec2(half.x * 0.45f, half.y * 0.3f), half * 0.55f);
        p.tri({r.x + r.width * 0.02f, centre.y + half.y * 0.15f},
              {r.x + r.width * 0.98f, centre.y + half.y * 0.15f}, {centre.x, r.y});
    } else if (s == "crosshair") {
        // Four posts round an open centre and a centre dot, each on a dark outline, so the aim
        // reads over sky, snow and shadow alike.
        const Vec4 light = p.colour;
        const float size = std::min(half.x, half.y);
        // A half size of 50 gives posts 7 wide running from 17.5 to 50, with an outline of 4.2
        // around them.
        const float w = std::max(2.0f, size * 0.14f), gap = size * 0.35f,
                    edge = std::max(1.5f, w * 0.6f);
        // The dark pass goes first and is larger on every side, including the post ends, so the
        // light pass leaves an even border showing.
        for (int pass = 0; pass < 2; ++pass) {
            const float grow = pass == 0 ? edge : 0;
            // The outline's alpha follows the sprite's, so both fade together.
            p.colour = pass == 0 ? Vec4(0, 0, 0, 0.75f * light.w) : light;
            p.line({centre.x - size - grow, centre.y}, {centre.x - gap + grow, centre.y},
                   w + 2 * grow);
            p.line({centre.x + gap - grow, centre.y}, {centre.x + size + grow, centre.y},
                   w + 2 * grow);
            p.line({centre.x, centre.y - size - grow}, {centre.x, centre.y - gap + grow},
                   w + 2 * grow);
            p.line({centre.x, centre.y + gap - grow}, {centre.x, centre.y + size + grow},
                   w + 2 * grow);
            p.ellipse(centre, Vec2(w * 0.6f + grow));
        }
        p.colour = light;
    } else if (s == "cross") {
        float w = std::min(r.width, r.height) * 0.18f;
        p.line({r.x, r.y}, {r.x + r.width, r.y + r.height}, w);
        p.line({r.x, r.y + r.height}, {r.x + r.width, r.y}, w);
    } else if (s == "tick") {
        float w = std::min(r.width, r.height) * 0.18f;
        // The short stroke falls from the middle of the left side to the bottom edge, and the long
        // one rises from there to the top right corner.
        p.line({r.x, centre.y}, {r.x + r.width * 0.4f, r.y}, w);
        p.line({r.x + r.width * 0.4f, r.y}, {r.x + r.width, r.y + r.height}, w);
    } else {
        p.rect(r); // unknown sprite: its rectangle, so it is still visible
    }
}

} // namespace

// Turns the vertices from `first` onwards by the quad's angle in degrees, counter-clockwise.
// Earlier ones belong to other sprites and must stay where they are.
static void rotate_from(std::vector<UiVertex>& out, size_t first, const UiQuad& quad) {
    if (quad.rotation == 0) return;
    Vec2 centre(quad.rect.x + quad.rect.width * 0.5f, quad.rect.y + quad.rect.height * 0.5f);
    float a = quad.rotation * pi / 180.0f, c = std::cos(a), s = std::sin(a);
    for (size_t i = first; i < out.size(); ++i) {
        Vec2 d = out[i].position - centre;
        out[i].position = centre + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
}

static void paint_unrotated(const UiQuad& quad, std::vector<UiVertex>& out);

void paint_sprite(const UiQuad& quad, std::vector<UiVertex>& out) {
    // Wholly clear images (touch areas, an overlay faded out) still cost a software renderer
    // their whole area, often the whole screen.
    if (!(quad.colour.a > 0)) return;
    // The vector may already hold other sprites, so the start is noted before painting. Rotation
    // has to come last, because the fill crop works along the upright rectangle's sides.
    size_t first = out.size();
    paint_unrotated(quad, out);
    rotate_from(out, first, quad);
}

static void paint_unrotated(const UiQuad& quad, std::vector<UiVertex>& out) {
    Painter p{out, Vec4(quad.colour.r, quad.colour.g, quad.colour.b, quad.colour.a)};
    float amount = std::clamp(quad.fill_amount, 0.0f, 1.0f);
    // Method 0 means no partial fill, so its amount is ignored even when it is zero.
    if (amount <= 0 && quad.fill_method != 0) return;
    // A complete radial fill goes on to the normal path and gets the sprite's true shape instead
    // of a sweep.
    if (quad.fill_method == 3 && amount < 1) {
        paint_radial(p, quad);
        return;
    }
    UiQuad q = quad;
    size_t first = out.size();
    paint_shape(p, q);
    if (quad.fill_method == 1 || quad.fill_method == 2) {
        // Crop to the filled part of the rectangle.
        Rect r = quad.rect;
        if (quad.fill_method == 1) {
            // A width of 200 at a quarter keeps 50 pixels on the left; flipped, the start moves by
            // 150 and the right end is kept.
            float w = r.width * amount;
            if (quad.fill_origin_flip) r.x += r.width - w;
            r.width = w;
        } else {
            // The vertical fill keeps the bottom part, or the top part when flipped.
            float h = r.height * amount;
            if (quad.fill_origin_flip) r.y += r.height - h;
            r.height = h;
        }
        // Vertices outside the kept part are pulled onto its border, so a triangle wholly beyond
        // the cut collapses to no area. Even at a full amount this holds shapes that spill over,
        // such as the vignette, to the rectangle.
        for (size_t i = first; i < out.size(); ++i) {
            Vec2& v = out[i].position;
            v.x = std::clamp(v.x, r.x, r.x + r.width);
            v.y = std::clamp(v.y, r.y, r.y + r.height);
        }
    }
}

} // namespace veltrane::desktop
