/*
 * Draws a DrawList with OpenGL: each camera view in turn, then the interface over them. For a
 * view, the meshes are sorted into groups by surface and shape, the sun's shadow map and an
 * optional depth pass come first, then opaque groups, the distant ring, the sky and the
 * see-through groups. Mesh shaders are built for each combination of surface, shadow filter and
 * lamps and kept. draw_view() leaves its lamps and shadow values in members that use_program()
 * reads, so their order matters. init() must succeed before draw().
 */
#include "app/desktop/GlRenderer.h"

#include "app/desktop/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace veltrane::desktop {
namespace {

// Haze, sky colours and noise, shared by the sky and the meshes so the two meet at the horizon.
const char* air_glsl = R"(
uniform vec3 u_camera;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_colour;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_haze;
uniform float u_haze_density;
uniform float u_night;
vec3 haze_towards(vec3 dir) {
    float s = max(dot(dir, u_sun_dir), 0.0);
    return u_haze + u_sun_colour * (0.22 * pow(s, 6.0));
}
float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), f.x), mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), f.x), f.y);
}
)";

// The attribute locations are those GlMesh sets up. a_position times the scale, taken from the
// lengths of the matrix columns, gives v_local in world units but unrotated, so patterns keep
// their size on stretched shapes: a cube scaled 4 × 6 × 4 has v_half (2, 3, 2). Haze is worked out
// per vertex and thins with the heights of point and eye added up: a sum of 50 gives 0.3 and a
// density factor of 0.835, and the floor of 0.45 is reached at about 167.
const char* mesh_vs_body = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;
layout(location = 6) in vec3 i_normal0;
layout(location = 7) in vec3 i_normal1;
layout(location = 8) in vec3 i_normal2;
layout(location = 9) in vec4 i_colour;
layout(location = 10) in vec2 i_flags;
uniform mat4 u_view_projection;
uniform mat4 u_shadow_matrix;
uniform float u_shadow_bias;
uniform vec3 u_extent;
uniform float u_haze_scale; // the distant ring, drawn nearer than it stands, hazes as far as it looks
out vec3 v_world;
out vec3 v_normal;
out vec4 v_colour;
out vec3 v_local;
out vec3 v_local_normal;
out vec4 v_shadow;
out vec4 v_fog; // haze colour and how much of it
flat out vec3 v_half;
// The depth pass runs this same shader: both must put every pixel at the very same depth.
invariant gl_Position;
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    vec3 scale = vec3(length(i_model[0].xyz), length(i_model[1].xyz), length(i_model[2].xyz));
    v_world = world.xyz;
    v_normal = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
    v_colour = i_colour;
    v_local = a_position * scale;
    v_half = u_extent * scale;
    v_local_normal = a_normal;
    // Pushed out along the normal by about a texel, so a surface does not shade itself.
    v_shadow = u_shadow_matrix * vec4(world.xyz + v_normal * u_shadow_bias, 1.0);
    vec3 d = world.xyz - u_camera;
    float dist = length(d);
    // Thinner air higher up, so a view down from a roof stays clear.
    float k = u_haze_density * mix(1.0, 0.45, clamp((world.y + u_camera.y) * 0.006, 0.0, 1.0));
    v_fog = vec4(haze_towards(d / max(dist, 0.001)), 1.0 - exp(-dist * k * u_haze_scale));
    gl_Position = u_view_projection * world;
}
)";

// Each surface and shadow filter is a program of its own (SURFACE, SHADOW_TAPS): a software
// renderer runs every branch of a shader for every pixel, so one shader with all surfaces would
// cost all of them everywhere.
const char* mesh_fs_head = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_colour;
in vec3 v_local;
in vec3 v_local_normal;
in vec4 v_shadow;
in vec4 v_fog;
flat in vec3 v_half;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadow_texel;
uniform float u_shadow_strength;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform int u_lamp_count;
uniform vec3 u_lamp_position[8];
uniform vec4 u_lamp_colour[8]; // w: range
out vec4 frag;
)";

// Surfaces worked out from where the point lies on its shape (metres across and up a face).
const char* mesh_fs_body = R"(
struct Look {
    vec3 albedo;
    vec3 glow;
    float spec;
    float gloss;
    float mirror;
};

float sun_shadow() {
    vec3 p = v_shadow.xyz;
    if (SHADOW_TAPS == 0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float s;
    float o = u_shadow_texel;
    if (SHADOW_TAPS == 1) {
        s = texture(u_shadow_map, p); // the lookup itself blends 2 × 2 texels
    } else if (SHADOW_TAPS < 9) {
        s = 0.25 * (texture(u_shadow_map, p + vec3(-o, -o, 0.0) * 0.7) + texture(u_shadow_map, p + vec3(o, -o, 0.0) * 0.7) +
                    texture(u_shadow_map, p + vec3(-o, o, 0.0) * 0.7) + texture(u_shadow_map, p + vec3(o, o, 0.0) * 0.7));
    } else {
        s = 0.0;
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x) s += texture(u_shadow_map, p + vec3(float(x), float(y), 0.0) * o * 1.1);
        s /= 9.0;
    }
    // Fades out at the map's edge instead of ending in a line.
    vec2 e = min(p.xy, 1.0 - p.xy);
    s = mix(1.0, s, clamp(min(e.x, e.y) * 25.0, 0.0, 1.0));
    return mix(1.0, s, u_shadow_strength);
}

// Metres across (x) and up (y) the face the point is on; kind 0 a side, 1 the top, 2 the bottom.
vec2 face(out float width, out int kind) {
    vec3 n = v_local_normal;
    vec3 an = abs(n);
    if (an.y > 0.7) {
        kind = n.y > 0.0 ? 1 : 2;
        width = 2.0 * v_half.x;
        return v_local.xz + v_half.xz;
    }
    kind = 0;
    if (an.x > an.z) {
        width = 2.0 * v_half.z;
        return vec2(v_local.z + v_half.z, v_local.y + v_half.y);
    }
    width = 2.0 * v_half.x;
    return vec2(v_local.x + v_half.x, v_local.y + v_half.y);
}

// Distance in from the nearest edge of a top face.
float top_edge() { return min(v_half.x - abs(v_local.x), v_half.z - abs(v_local.z)); }

void gravel_roof(inout Look l, vec3 base, vec2 wn) {
    l.albedo = base * (0.8 + 0.3 * hash12(floor(wn * 25.0))) * (0.9 + 0.15 * noise(wn * 0.8));
    float edge = top_edge();
    if (edge < 0.35) l.albedo = vec3(0.72, 0.7, 0.66) * (0.9 + 0.1 * noise(wn * 6.0));
    else if (edge < 0.5) l.albedo *= 0.62;
}

void window_glass(inout Look l, float seed, float fy, float top) {
    l.albedo = vec3(0.07, 0.09, 0.11);
    l.mirror = 0.55;
    l.spec = 0.8;
    l.gloss = 90.0;
    // Some blinds half down.
    if (seed > 0.62 && fy > top - (seed - 0.62) * 3.0) {
        l.albedo = vec3(0.72, 0.68, 0.6);
        l.mirror = 0.25;
    }
    float lit = step(0.42, fract(seed * 7.13));
    l.glow = vec3(1.0, 0.78, 0.48) * 0.85 * u_night * lit;
    l.mirror *= 1.0 - 0.7 * u_night * lit;
}

void facade(inout Look l, vec3 base, vec2 uv, float width, int kind, vec2 wn) {
    if (kind == 1) {
        gravel_roof(l, vec3(0.45, 0.44, 0.42), wn);
        return;
    }
    if (kind == 2) return;
    vec3 wall = base * (0.9 + 0.14 * noise(wn * 0.7) + 0.05 * noise(wn * 5.0));
    l.albedo = wall;
    float height = 2.0 * v_half.y;
    float h = uv.y;
    if (h > height - 0.7) { // the parapet and its cap
        l.albedo = wall * (h > height - 0.12 ? 1.2 : 0.93);
        return;
    }
    float level = floor(h / 3.0);
    float fy = h - level * 3.0;
    if (fy < 0.16 && level > 0.0) { // the band at each floor
        l.albedo = wall * 1.16;
        return;
    }
    float bays = max(1.0, floor(width / 2.8 + 0.5));
    float bw = width / bays;
    float bay = min(floor(uv.x / bw), bays - 1.0);
    float bx = uv.x - bay * bw;
    float seed = hash12(vec2(bay, level) + vec2(floor(width), floor(height)) * 0.37);
    if (level == 0.0) {
        if (mod(bay, 3.0) == 1.0 || bays == 1.0) { // a door
            float d0 = bw * 0.5 - 0.55, d1 = bw * 0.5 + 0.55;
            if (bx > d0 - 0.1 && bx < d1 + 0.1 && fy < 2.4) {
                if (bx < d0 || bx > d1 || fy > 2.3) l.albedo = wall * 0.7;
                else if (fy > 1.2 && abs(bx - bw * 0.5) < 0.4 && fy < 2.1) window_glass(l, seed, fy, 2.1);
                else l.albedo = vec3(0.25, 0.16, 0.1) * (0.9 + 0.1 * noise(vec2(bx * 30.0, fy)));
                return;
            }
        } else { // a shop front under its sign
            if (bx > 0.25 && bx < bw - 0.25) {
                if (fy > 2.5 && fy < 2.85) {
                    l.albedo = mix(vec3(0.55, 0.12, 0.1), vec3(0.12, 0.25, 0.45), step(0.5, seed)) * (0.9 + 0.2 * fract(seed * 13.0));
                    l.glow = l.albedo * 0.6 * u_night;
                    return;
                }
                if (fy > 0.45 && fy < 2.4) {
                    if (bx < 0.33 || bx > bw - 0.33 || fy < 0.53 || fy > 2.32) l.albedo = vec3(0.2, 0.2, 0.22);
                    else {
                        window_glass(l, seed, fy, 2.32);
                        l.glow = vec3(1.0, 0.86, 0.62) * (0.9 * u_night);
                    }
                    return;
                }
            }
        }
        return;
    }
    float w0 = bw * 0.24, w1 = bw * 0.76;
    bool balcony = seed > 0.78 && level > 0.0;
    if (balcony && fy < 0.95 && bx > w0 - 0.3 && bx < w1 + 0.3) {
        bool bar = fract(bx * 7.0) < 0.22 || fy > 0.88 || fy < 0.22;
        l.albedo = bar ? vec3(0.16, 0.16, 0.17) : wall * 0.62;
        if (fy < 0.22) l.albedo = wall * 1.1; // the slab's edge
        return;
    }
    if (bx > w0 && bx < w1) {
        if (fy > 0.85 && fy < 2.35) {
            bool frame = bx < w0 + 0.07 || bx > w1 - 0.07 || fy < 0.92 || fy > 2.28 || abs(bx - 0.5 * (w0 + w1)) < 0.03;
            if (frame) l.albedo = vec3(0.86, 0.85, 0.82);
            else window_glass(l, seed, fy, 2.28);
            return;
        }
        if (fy > 0.75 && fy <= 0.85) l.albedo = wall * 1.25; // the sill
    }
}

Look look(vec3 base) {
    Look l = Look(base, vec3(0.0), 0.04, 16.0, 0.0);
    const int s = SURFACE;
    if (s == 0) return l;
    float width;
    int kind;
    vec2 uv = face(width, kind);
    vec2 wn = kind == 0 ? vec2(v_world.x + v_world.z, v_world.y) : v_world.xz;
    if (s == 1) { // plaster
        l.albedo = base * (0.9 + 0.12 * noise(wn * 0.6) + 0.06 * noise(wn * 3.7));
        if (kind == 0) l.albedo *= mix(0.8, 1.0, smoothstep(0.0, 0.5, uv.y));
    } else if (s == 2) { // brick, in running bond
        if (kind == 1) {
            l.albedo = vec3(0.62, 0.6, 0.56) * (0.9 + 0.15 * noise(wn * 4.0));
            return l;
        }
        vec2 b = uv / vec2(0.24, 0.08);
        b.x += mod(floor(b.y), 2.0) * 0.5;
        vec2 f = fract(b);
        if (f.x < 0.05 || f.y < 0.13) l.albedo = vec3(0.6, 0.58, 0.54) * (0.85 + 0.1 * noise(wn * 20.0));
        else l.albedo = base * (0.78 + 0.36 * hash12(floor(b))) * (0.93 + 0.1 * noise(wn * 9.0));
    } else if (s == 3) { // concrete, in cast panels
        l.albedo = base * (0.84 + 0.16 * noise(wn * 0.4) + 0.1 * noise(wn * 2.3) + 0.06 * hash12(floor(wn * 40.0)));
        if (kind == 0) {
            vec2 j = abs(fract(uv / vec2(2.4, 1.2) + 0.5) - 0.5) * vec2(2.4, 1.2);
            if (min(j.x, j.y) < 0.012) l.albedo *= 0.72;
        }
    } else if (s == 4) {
        facade(l, base, uv, width, kind, wn);
    } else if (s == 5) { // asphalt, with edge lines and kerbs along a road's length
        l.albedo = base * (0.84 + 0.14 * noise(wn * 0.5) + 0.14 * hash12(floor(wn * 30.0)));
        if (kind == 1) {
            bool along_x = v_half.x > v_half.z;
            float across = along_x ? v_local.z : v_local.x;
            float half_across = along_x ? v_half.z : v_half.x;
            float along = along_x ? v_local.x : v_local.z;
            if (half_across > 2.5) {
                float edge = half_across - abs(across);
                // The centre line is the kit's own piece; the edge lines and kerbs are the road's.
                if (edge > 0.45 && edge < 0.57) l.albedo = vec3(0.84, 0.84, 0.8) * (0.9 + 0.1 * step(0.3, fract(along * 0.7)));
                else if (edge < 0.3) l.albedo = vec3(0.62, 0.61, 0.58) * (0.92 + 0.1 * noise(wn * 5.0));
            }
        }
    } else if (s == 6) { // paving slabs
        vec2 p = (kind == 0 ? uv : v_world.xz) / 0.5;
        vec2 f = fract(p);
        l.albedo = base * (0.86 + 0.2 * hash12(floor(p))) * (0.94 + 0.08 * noise(wn * 4.0));
        if (min(f.x, f.y) < 0.035) l.albedo = base * 0.62;
    } else if (s == 7) { // grass, with worn patches
        l.albedo = base * (0.72 + 0.42 * noise(wn * 0.25)) * (0.86 + 0.28 * hash12(floor(wn * 28.0)));
        l.albedo = mix(l.albedo, vec3(0.42, 0.36, 0.26), smoothstep(0.72, 0.92, noise(wn * 1.7)) * 0.6);
    } else if (s == 8) { // dirt and pebbles
        l.albedo = base * (0.75 + 0.24 * noise(wn * 0.35) + 0.16 * noise(wn * 3.0));
        if (hash12(floor(wn * 18.0)) > 0.93) l.albedo *= 1.25;
    } else if (s == 9) { // brushed metal
        l.albedo = base * (0.9 + 0.1 * noise(vec2(uv.x * 40.0, uv.y * 0.5)));
        l.spec = 0.5;
        l.gloss = 48.0;
        l.mirror = 0.15;
    } else if (s == 10) {
        l.albedo = base * 0.35;
        l.spec = 0.9;
        l.gloss = 90.0;
        l.mirror = 0.6;
    } else if (s == 11) { // a flat roof with its parapet, or tiles on a slope
        if (kind == 1) gravel_roof(l, base, wn);
        else {
            vec2 t = uv / vec2(0.25, 0.3);
            t.x += mod(floor(t.y), 2.0) * 0.5;
            l.albedo = base * (0.85 + 0.2 * hash12(floor(t))) * mix(0.7, 1.0, smoothstep(0.0, 0.25, fract(t.y)));
        }
    } else if (s == 12) {
        l.spec = 0.12;
        l.gloss = 12.0;
    } else if (s == 13) {
        l.albedo = base * (0.95 + 0.05 * noise(v_world.xy * 60.0 + v_world.z * 40.0));
        l.spec = 0.02;
    } else if (s == 14) {
        l.glow = base * (0.3 + 1.5 * u_night);
    } else if (s == 15 && kind == 0) { // the far skyline: rows of windows, lit after dark
        vec2 w = floor(uv / vec2(3.0, 3.2));
        float pane = step(mod(uv.x, 3.0), 1.8) * step(mod(uv.y, 3.2), 1.5);
        l.albedo *= 1.0 - 0.22 * pane;
        l.glow = vec3(1.0, 0.78, 0.45) * (step(0.7, hash12(w + floor(v_world.xz * 0.02))) * pane * 0.8 * u_night);
    }
    return l;
}

void main() {
    vec4 c = v_colour;
#if SURFACE == 16 // unlit
    frag = vec4(mix(c.rgb, v_fog.rgb, v_fog.a), c.a);
#else
    vec3 n = normalize(v_normal);
    Look l = look(c.rgb);
    float ndl = dot(n, u_sun_dir);
#if SURFACE == 12 // skin lets light round its edge a little
    ndl = (ndl + 0.3) / 1.3;
#endif
    ndl = max(ndl, 0.0);
    float shade = ndl > 0.0 ? sun_shadow() : 1.0;
    vec3 light = mix(u_ambient_ground, u_ambient_sky, 0.5 + 0.5 * n.y) + u_sun_colour * (ndl * shade);
#if LAMPS
    for (int i = 0; i < u_lamp_count; ++i) {
        vec3 d = u_lamp_position[i] - v_world;
        float r = u_lamp_colour[i].w;
        float fall = max(0.0, 1.0 - dot(d, d) / (r * r));
        light += u_lamp_colour[i].rgb * (fall * fall * (0.35 + 0.65 * max(dot(n, normalize(d)), 0.0)));
    }
#endif
    vec3 col = l.albedo * light;
#if SURFACE == 4 || SURFACE == 9 || SURFACE == 10 || SURFACE == 12
    vec3 v = normalize(u_camera - v_world);
    if (ndl > 0.0) col += u_sun_colour * (shade * l.spec * pow(max(dot(n, normalize(u_sun_dir + v)), 0.0), l.gloss));
    if (l.mirror > 0.0) {
        vec3 r = reflect(-v, n);
        vec3 sky = r.y > 0.0 ? mix(u_horizon, u_zenith, sqrt(r.y)) : u_ambient_ground * 0.8;
        col = mix(col, sky, l.mirror * (0.3 + 0.7 * pow(1.0 - max(dot(n, v), 0.0), 4.0)));
    }
#endif
    col += l.glow;
    frag = vec4(mix(col, v_fog.rgb, v_fog.a), c.a);
#endif
}
)";

// A dome about the eye, pinned behind everything. Colours and clouds are worked out at its
// corners (the sky changes slowly), the sun's disc and halo for each pixel.
const char* sky_vs_body = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_rotation_projection;
uniform float u_time;
uniform float u_cloud_cover;
uniform vec3 u_cloud_colour;
uniform int u_cloud_octaves;
out vec3 v_dir;
out vec3 v_sky;
out float v_open;
void main() {
    vec3 d = normalize(a_position);
    float y = d.y;
    float up = clamp(y, 0.0, 1.0);
    vec3 c = mix(u_horizon, u_zenith, sqrt(up));
    float s = max(dot(d, u_sun_dir), 0.0);
    c += u_sun_colour * (0.16 * pow(s, 10.0));
    float open = 1.0;
    if (y > 0.0 && u_cloud_octaves > 0) {
        vec2 uv = d.xz / (y + 0.12) * 1.3 + vec2(u_time * 0.004, u_time * 0.0015);
        float n = noise(uv);
        float total = 1.0;
        if (u_cloud_octaves > 1) { n += 0.5 * noise(uv * 2.7 + 3.1); total += 0.5; }
        if (u_cloud_octaves > 2) { n += 0.25 * noise(uv * 6.1 + 7.3); total += 0.25; }
        n /= total;
        float cover = smoothstep(1.0 - u_cloud_cover - 0.2, 1.0 - u_cloud_cover + 0.3, n) * smoothstep(0.0, 0.1, y);
        vec3 cloud = u_cloud_colour * (0.72 + 0.4 * n) + u_sun_colour * (0.2 * pow(s, 4.0));
        c = mix(c, cloud, cover * 0.92);
        open = 1.0 - cover;
    }
    // Thick air along the horizon, and haze below it where the distant ground ends.
    c = mix(c, haze_towards(d), exp(-max(y, 0.0) * 11.0) * 0.85);
    v_dir = d;
    v_sky = c;
    v_open = open;
    gl_Position = (u_rotation_projection * vec4(d, 1.0)).xyww;
}
)";

// s is the cosine of the angle to the sun: the disc is full within about 1.15 degrees and gone at
// about 1.7, and v_open hides it behind clouds. With NIGHT set, the directions above the horizon
// are cut into cells and about one in 286 (those hashing to 0.9965 or more) becomes a star,
// fainter towards the horizon.
const char* sky_fs_body = R"(
in vec3 v_dir;
in vec3 v_sky;
in float v_open;
uniform float u_sun_disc;
out vec4 frag;
void main() {
    vec3 d = normalize(v_dir);
    float s = max(dot(d, u_sun_dir), 0.0);
    vec3 c = v_sky + u_sun_colour * (0.22 * pow(s, 150.0) * v_open + u_sun_disc * v_open * 2.5 * smoothstep(0.99955, 0.9998, s));
#if NIGHT
    if (d.y > 0.0) c += vec3(step(0.9965, hash12(floor(d.xz / (d.y + 0.3) * 160.0))) * 0.7 * d.y);
#endif
    frag = vec4(c, 1.0);
}
)";

// Draws the casters as the sun sees them. Only the position and the model matrix are read, at the
// same locations as in the mesh shader, so the same GlMesh objects serve both.
const char* depth_vs = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 2) in mat4 i_model;
uniform mat4 u_light_view_projection;
void main() { gl_Position = u_light_view_projection * i_model * vec4(a_position, 1.0); }
)";

// Nothing to output: the shadow framebuffer has no colour buffer, and depth is written without the
// shader's help.
const char* depth_fs = R"(#version 330 core
void main() {}
)";

// The view's depth alone, before it is shaded: with it every pixel is shaded once, by the surface
// that shows, instead of by each one drawn over it. The vertex shader is the mesh one, so the
// depths agree.
const char* prepass_fs = R"(
void main() {}
)";

// Turns pixels with the origin at the bottom left into clip space: on a screen 1280 wide, x = 640
// gives 640 / 1280 × 2 - 1 = 0, the middle.
const char* ui_vs = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glyph atlas has only a red channel, which is taken as coverage and scales the alpha. Images
// multiply the whole texel instead, and the white texture leaves their vertex colour as it is.
const char* ui_fs = R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform int u_text;
out vec4 frag;
void main() {
    vec4 t = texture(u_texture, v_uv);
    frag = u_text == 1 ? vec4(v_colour.rgb, v_colour.a * t.r) : v_colour * t;
}
)";

// Must stay in ascending order: the atlases are kept in this order and font() takes the first one
// that is large enough.
constexpr float font_sizes[] = {16, 24, 36, 56, 84};

// The half size of each primitive, for surfaces measured from a shape's edges.
Vec3 extent_of(int primitive) {
    // Takes a mesh slot as well as a plain primitive: slots from primitive_count up are the coarse
    // versions of the same shapes, and the remainder leads back to the shape. The values have to
    // follow the sizes built in GlMesh.cpp, or patterns measured from an edge would shift.
    switch (static_cast<Primitive>(primitive % primitive_count)) {
    case Primitive::Plane:
        return {5, 0, 5};
    case Primitive::Capsule:
    case Primitive::Cylinder:
        return {0.5f, 1, 0.5f};
    default:
        return {0.5f, 0.5f, 0.5f};
    }
}

// What each quality level switches on. The numbers reach the shaders in two ways: shadow_taps is
// compiled into the programs and so is part of their key, while cloud_octaves is an ordinary
// uniform.
struct QualitySettings {
    // The side of the square shadow map in texels.
    int shadow_size; // 0: blobs only
    // 1 is a single filtered lookup, other values below 9 take four, and 9 or more takes a 3 × 3
    // block. The value must stay below 16 to fit the key made in program().
    int shadow_taps;
    int detail; // 0 plain surfaces
    // 0 also turns off the generated sky and the distant ring; draw_view() then clears to the
    // horizon colour instead.
    int cloud_octaves;
    // Tested only for being above 0; the number of samples itself is given in
    // ensure_multisample().
    int samples; // anti-aliasing
    // The share of the window's width and height the world is drawn at on a software renderer,
    // which pays for every pixel; the interface stays sharp at the full size.
    float software_scale;
    // Depth first, then each pixel shaded once: worth its second pass over the geometry only
    // where shading is dear.
    bool depth_first;
};

// Low is the only level that shrinks the world on a software renderer and High the only one with
// multisampling. Keep the two apart: a scaled blit into a multisampled buffer is an error in
// OpenGL.
QualitySettings settings_for(GraphicsQuality q) {
    switch (q) {
    case GraphicsQuality::Low:
        return {0, 0, 0, 0, 0, 0.5f, false};
    case GraphicsQuality::Medium:
        return {768, 1, 1, 1, 0, 1.0f, true};
    case GraphicsQuality::High:
        return {2048, 9, 1, 3, 4, 1.0f, true};
    }
    // Reached only by a value outside the named levels, which is given Medium's settings.
    return {768, 1, 1, 1, 0, 1.0f, true};
}

// Mesa's software rasterisers name themselves so.
bool software_renderer() {
    // Needs a current context; without an answer the renderer is taken to be hardware.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string_view n(name);
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos ||
           n.find("Software Rasterizer") != n.npos || n.find("swrast") != n.npos;
}

// A small generator of our own, so the skyline is the same on every machine.
struct Lcg {
    uint32_t state;
    float next() {
        // Unsigned arithmetic wraps at 2^32, which the generator depends on.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so only the upper 24 are used. A float
        // holds 24 bits exactly, so the result runs from 0 up to but not including 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

MeshInstance instance(const Mat4& world, Color c, Surface surface, bool unlit = false) {
    glm::mat3 linear(world);
    // A matrix flattened to nothing along an axis has no inverse; its own linear part then stands
    // in, which avoids dividing by zero. The columns are not unit length here because the vertex
    // shader normalises the result.
    glm::mat3 normal = std::fabs(glm::determinant(linear)) > 1e-12f
                           ? glm::transpose(glm::inverse(linear))
                           : linear;
    return {world,
            normal[0],
            normal[1],
            normal[2],
            Vec4(c.r, c.g, c.b, c.a),
            unlit ? 1.0f : 0.0f,
            static_cast<float>(static_cast<int>(surface))};
}

// The ring beyond the scene: far ground, hills, then blocks of a town, farthest first.
std::vector<MeshInstance> make_ring() {
    // Each next() moves the one shared sequence on, so adding or removing a call changes the shape
    // of everything built after it.
    std::vector<MeshInstance> ring;
    Lcg rng{20261225u};
    // 28 hills about 12.9 degrees apart, at 2600 to 3500 from the centre; draw_distance() counts
    // on that outer 3500. They are spheres of diameter 1 scaled up and centred at -20, so a height
    // of 180 leaves 180 / 2 - 20 = 70 above the ground. Turning each by its own angle lays its
    // wide x side along the ring.
    for (int i = 0; i < 28; ++i) {
        float a = static_cast<float>(i) / 28.0f * 6.2831853f + rng.next() * 0.2f;
        float r = 2600 + rng.next() * 900;
        Vec3 at(std::sin(a) * r, -20, std::cos(a) * r);
        Vec3 size(700 + rng.next() * 600, 180 + rng.next() * 260, 500 + rng.next() * 300);
        Mat4 w = glm::scale(glm::rotate(glm::translate(Mat4(1.0f), at), a, Vec3(0, 1, 0)), size);
        float g = 0.85f + rng.next() * 0.15f;
        ring.push_back(instance(w, {0.36f * g, 0.42f * g, 0.36f * g, 1}, Surface::Plain));
    }
    // 90 blocks at 650 to 1450. Squaring `tall` makes low ones common and high ones rare: 0.5
    // gives 9 + 0.25 × 45 = 20.25, not half way to 54. Each block is sunk by 0.5 so that no gap
    // shows under it. Surface::Distant is also the mark by which draw_distance() tells blocks from
    // hills.
    for (int i = 0; i < 90; ++i) {
        float a = static_cast<float>(i) / 90.0f * 6.2831853f + rng.next() * 0.05f;
        float r = 650 + rng.next() * 800;
        float tall = rng.next();
        Vec3 size(18 + rng.next() * 30, 9 + tall * tall * 45, 16 + rng.next() * 20);
        Vec3 at(std::sin(a) * r, size.y * 0.5f - 0.5f, std::cos(a) * r);
        Mat4 w = glm::scale(
            glm::rotate(glm::translate(Mat4(1.0f), at), a + rng.next() * 0.4f, Vec3(0, 1, 0)),
            size);
        float g = 0.55f + rng.next() * 0.25f;
        ring.push_back(instance(w, {g, g * 0.97f, g * 0.93f, 1}, Surface::Distant));
    }
    return ring;
}

} // namespace

// The comparison is exact, so any other spelling, "High" or an empty name included, gives Medium.
GraphicsQuality graphics_quality(std::string_view name) {
    if (name == "low") return GraphicsQuality::Low;
    if (name == "high") return GraphicsQuality::High;
    return GraphicsQuality::Medium;
}

GlRenderer::GlRenderer() = default;

// Names still at 0 were never created and are skipped, so a renderer that never drew makes none of
// these calls. Otherwise the context has to be current still.
GlRenderer::~GlRenderer() {
    if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
    if (shadow_texture_) glDeleteTextures(1, &shadow_texture_);
    if (msaa_fbo_) glDeleteFramebuffers(1, &msaa_fbo_);
    if (msaa_colour_) glDeleteRenderbuffers(1, &msaa_colour_);
    if (msaa_depth_) glDeleteRenderbuffers(1, &msaa_depth_);
    if (scene_fbo_) glDeleteFramebuffers(1, &scene_fbo_);
    if (scene_colour_) glDeleteRenderbuffers(1, &scene_colour_);
    if (scene_depth_) glDeleteRenderbuffers(1, &scene_depth_);
}

bool GlRenderer::init(std::string& error) {
    // GLSL wants #version ahead of everything else, so each source is put together as version,
    // defines, shared air functions, then body.
    const std::string sky_vs = std::string("#version 330 core\n") + air_glsl + sky_vs_body;
    const std::string sky_fs =
        std::string("#version 330 core\n#define NIGHT 0\n") + air_glsl + sky_fs_body;
    const std::string night_fs =
        std::string("#version 330 core\n#define NIGHT 1\n") + air_glsl + sky_fs_body;
    // Building stops at the first shader that fails, so `error` is the message for that one.
    if (!ui_shader_.build(ui_vs, ui_fs, error) ||
        !sky_shader_.build(sky_vs.c_str(), sky_fs.c_str(), error) ||
        !night_sky_shader_.build(sky_vs.c_str(), night_fs.c_str(), error) ||
        !depth_shader_.build(depth_vs, depth_fs, error))
        return false;
    software_ = software_renderer();
    {
        // The depth pass must use the very text of the mesh vertex shader, whose position is
        // declared invariant. A separate, simpler shader could round differently, and shaded
        // pixels would then fail the depth comparison.
        const std::string defines = "#version 330 core\n#define SURFACE 0\n#define SHADOW_TAPS 0\n"
                                    "#define LAMPS 0\n";
        const std::string vs = defines + air_glsl + mesh_vs_body;
        const std::string fs = defines + prepass_fs;
        if (!prepass_shader_.build(vs.c_str(), fs.c_str(), error)) return false;
    }
    // The plain program proves the mesh shader builds; warm_up() and first use build the rest.
    if (!program(0, 0, false)) {
        // program() reports failure only by a null pointer and leaves the message in
        // program_error_.
        error = program_error_;
        return false;
    }
    // Every shape is held three times because a GlMesh has a single buffer of copies. sort_items()
    // fills casters_ and opaque_ once for the shadow and depth passes, while draw_groups() refills
    // meshes_ for each surface in between. The coarse version sits primitive_count slots after the
    // full one, the numbering the groups use too.
    auto set = [this](Primitive p, const Geometry& full, const Geometry& coarse) {
        meshes_[static_cast<int>(p)] = GlMesh(full);
        meshes_[primitive_count + static_cast<int>(p)] = GlMesh(coarse);
        casters_[static_cast<int>(p)] = GlMesh(full);
        casters_[primitive_count + static_cast<int>(p)] = GlMesh(coarse);
        opaque_[static_cast<int>(p)] = GlMesh(full);
        opaque_[primitive_count + static_cast<int>(p)] = GlMesh(coarse);
    };
    set(Primitive::Cube, make_cube(), make_cube());
    set(Primitive::Sphere, make_sphere(8, 12), make_sphere(4, 6));
    set(Primitive::Capsule, make_capsule(4, 12), make_capsule(2, 6));
    set(Primitive::Cylinder, make_cylinder(14), make_cylinder(6));
    set(Primitive::Plane, make_plane(), make_plane());
    set(Primitive::Disc, make_disc(), make_disc(10));
    ring_ = make_ring();
    // The sky dome: rings closer together near the horizon, where the sky changes fastest.
    {
        Geometry dome;
        // Elevations in degrees. 15 rings of 65 points, the last point repeating the first, make
        // 975 vertices. The dome goes down to -20, so the haze below the horizon has something to
        // be drawn on.
        const float rings[] = {-20, -6, -1, 1, 3, 6, 10, 15, 21, 28, 36, 46, 58, 72, 90};
        const int segments = 64;
        for (float e : rings)
            for (int j = 0; j <= segments; ++j) {
                float a = 6.2831853f * static_cast<float>(j) / segments, r = glm::radians(e);
                Vec3 d(std::cos(r) * std::sin(a), std::sin(r), std::cos(r) * std::cos(a));
                dome.vertices.push_back({d, -d});
            }
        const int n = static_cast<int>(std::size(rings));
        for (int i = 0; i + 1 < n; ++i)
            for (int j = 0; j < segments; ++j) {
                auto a0 = static_cast<uint32_t>(i * (segments + 1) + j),
                     b0 = static_cast<uint32_t>(a0 + segments + 1);
                dome.indices.insert(dome.indices.end(), {a0, b0, a0 + 1, a0 + 1, b0, b0 + 1});
            }
        sky_dome_ = GlMesh(dome);
    }

    glGenVertexArrays(1, &ui_vao_);
    glGenBuffers(1, &ui_vbo_);
    // The three attributes match the inputs of ui_vs. The vertex array remembers ui_vbo_, so
    // flush_triangles() only has to refill that buffer.
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, colour)));
    glBindVertexArray(0);

    // One white pixel lets plain and painted images go through the same shader as the text.
    // flush_triangles() also recognises images by this texture.
    unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_texture_);
    glBindTexture(GL_TEXTURE_2D, white_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and a texture with a single level would count
    // as incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // bake_fonts() may already have been started by the caller; if not, the baking begins now and
    // the loop below waits for it.
    if (baking_.empty()) bake_fonts();
    for (auto& baked : baking_) {
        // get() blocks until this size is baked, and can be called only once on each future. A
        // null atlas means the font failed to bake.
        std::unique_ptr<FontAtlas> f = baked.get();
        if (!f) {
            error = "the interface font DejaVuSans.ttf could not be read";
            baking_.clear();
            return false;
        }
        // The upload is done here and not in the worker, because it needs the thread that has the
        // context.
        f->upload();
        fonts_.push_back(std::move(f));
    }
    baking_.clear();
    return true;
}

void GlRenderer::warm_up() {
    // Building a shader during play would hold up a frame. The keys must be the ones the drawing
    // asks for: taps come from the current quality, so set that first, and the unlit program goes
    // with 0 taps as in draw_groups(). The versions with lamps are still built on first use.
    const int taps = settings_for(quality_).shadow_taps;
    for (int surface : {0, static_cast<int>(Surface::Skin), static_cast<int>(Surface::Cloth),
                        static_cast<int>(Surface::Metal)})
        program(surface, taps, false);
    program(surface_count - 2, 0, false);
}

void GlRenderer::bake_fonts() {
    // Does nothing once baking has started or fonts are in place, so it can be called early,
    // before init(), to let the baking run alongside other start-up work.
    if (!baking_.empty() || !fonts_.empty()) return;
    for (float size : font_sizes)
        baking_.push_back(std::async(std::launch::async, [size] {
            auto f = std::make_unique<FontAtlas>();
            // No GL call is made on this thread. A null pointer carries the failure back to
            // init().
            if (!f->bake("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", size)) f.reset();
            return f;
        }));
}

const FontAtlas& GlRenderer::font(float size) const {
    // Allows enlarging by about 5 percent before going a size up: 25 needs 23.75 and takes the 24
    // atlas, 38 needs 36.1 and goes to 56. Beyond the largest, as with 100, the 84 atlas is
    // stretched. fonts_ must not be empty, so init() has to have succeeded.
    for (const auto& f : fonts_)
        if (f->pixel_height() >= size * 0.95f) return *f;
    return *fonts_.back();
}

float GlRenderer::measure(const std::string& utf8, float size) const {
    // Uses the same atlas and the same scaling as draw_text(), so the width agrees with what is
    // drawn. The text is taken as one line.
    const FontAtlas& f = font(size);
    return f.measure(utf8) * size / f.pixel_height();
}

void GlRenderer::ensure_shadow_map(int size) {
    // The storage is made anew only when the size changes; the names are created once and kept.
    if (shadow_size_ == size) return;
    if (!shadow_fbo_) glGenFramebuffers(1, &shadow_fbo_);
    if (!shadow_texture_) glGenTextures(1, &shadow_texture_);
    glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared in the lookup and filtered between texels: each tap is already a soft 2 × 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Clamping keeps the outer taps of the filter from picking up the opposite edge of the map.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // sampler2DShadow needs this mode: a lookup then returns how much of the point passes the
    // comparison, not a depth. With LEQUAL a point no farther from the sun than the stored depth
    // counts as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
    // With no colour attached, drawing and reading of colour are switched off so that the
    // framebuffer counts as complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // The view being drawn goes to target_fbo_, which need not be the window, so that is what gets
    // bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    shadow_size_ = size;
}

void GlRenderer::ensure_multisample(int width, int height) {
    // Called every frame with multisampling on, so an unchanged size costs nothing. A change of
    // size gives the existing renderbuffers new storage.
    if (msaa_fbo_ && msaa_width_ == width && msaa_height_ == height) return;
    if (!msaa_fbo_) {
        glGenFramebuffers(1, &msaa_fbo_);
        glGenRenderbuffers(1, &msaa_colour_);
        glGenRenderbuffers(1, &msaa_depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msaa_colour_);
    // Colour and depth must have the same number of samples, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msaa_depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              msaa_depth_);
    msaa_width_ = width;
    msaa_height_ = height;
}

void GlRenderer::ensure_scene_buffer(int width, int height) {
    // The counterpart of ensure_multisample() with one sample a pixel, sized to the reduced world
    // and not to the window.
    if (scene_fbo_ && scene_width_ == width && scene_height_ == height) return;
    if (!scene_fbo_) {
        glGenFramebuffers(1, &scene_fbo_);
        glGenRenderbuffers(1, &scene_colour_);
        glGenRenderbuffers(1, &scene_depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, scene_colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, scene_depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene_colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              scene_depth_);
    scene_width_ = width;
    scene_height_ = height;
}

void GlRenderer::draw(const DrawList& list, int width, int height) {
    const QualitySettings q = settings_for(quality_);
    // target_fbo_ is where drawing goes at the moment, and 0 stands for the window. It moves from
    // the world's buffer to the interface's and back to 0 by the end of the frame.
    target_fbo_ = 0;
    if (q.samples > 0 && width > 0 && height > 0) {
        ensure_multisample(width, height);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            target_fbo_ = msaa_fbo_;
    }
    // The interface's target, remembered before the world may be sent to a smaller buffer.
    const GLuint window_fbo = target_fbo_;
    int scene_w = width, scene_h = height;
    if (software_ && q.software_scale < 1 && width > 1 && height > 1) {
        // Rounded to the nearest pixel and kept to at least 1: at a scale of 0.5, 1280 becomes 640
        // and 1281 becomes 641.
        scene_w = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(width) * q.software_scale)));
        scene_h = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(height) * q.software_scale)));
        ensure_scene_buffer(scene_w, scene_h);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            target_fbo_ = scene_fbo_;
        else
            scene_w = width, scene_h = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    glViewport(0, 0, scene_w, scene_h);
    // Clearing obeys the scissor rectangle, so it has to be off for the whole target to be
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Lets one view of this frame draw the shadow map; draw_view() sets it once that has happened.
    shadow_drawn_ = false;
    for (const CameraView& v : list.views)
        draw_view(v, scene_w, scene_h);
    if (target_fbo_ != window_fbo) {
        // Up to the window's size, smoothly, under the interface.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window_fbo);
        glBlitFramebuffer(0, 0, scene_w, scene_h, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        target_fbo_ = window_fbo;
        glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    }
    // Comes after the enlarging blit, so text and images are drawn at the window's own resolution.
    draw_ui(list.ui, width, height);
    // Still set only when multisampling is on. Blitting between equal rectangles merges the
    // samples into the window's pixels.
    if (target_fbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        target_fbo_ = 0;
    }
}

GlShader* GlRenderer::program(int surface, int taps, bool lamps) {
    // Packs the three choices into one number: surface 4 with 9 taps and lamps gives (4 × 16 + 9)
    // × 2 + 1 = 147. Taps of 16 or more would run into the next surface's keys.
    const int key = (surface * 16 + taps) * 2 + (lamps ? 1 : 0);
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second.get();
    auto shader = std::make_unique<GlShader>();
    const std::string defines = "#version 330 core\n#define SURFACE " + std::to_string(surface) +
                                "\n#define SHADOW_TAPS " + std::to_string(taps) +
                                "\n#define LAMPS " + (lamps ? "1" : "0") + "\n";
    const std::string vs = defines + air_glsl + mesh_vs_body;
    const std::string fs = defines + mesh_fs_head + air_glsl + mesh_fs_body;
    std::string error;
    if (!shader->build(vs.c_str(), fs.c_str(), error)) {
        program_error_ = error;
        shader.reset();
    }
    // A failed build is stored as null too, so it is not tried again in each frame. The map owns
    // the shader; callers only borrow the pointer.
    return programs_.emplace(key, std::move(shader)).first->second.get();
}

GlShader* GlRenderer::use_program(int surface, int taps, const CameraView& view) {
    // The choice of lamps depends on lamps_, which draw_view() fills before any drawing.
    GlShader* s = program(surface, taps, !lamps_.empty());
    // A surface that does not build is drawn plain instead of being left out. Null comes back only
    // if the plain program fails as well, and callers have to check for that.
    if (!s) s = program(0, 0, false);
    if (!s) return nullptr;
    s->use();
    // Uniforms belong to each program separately, so all of them are set again at every switch.
    // The product has to be formed as in draw_depth(), or the depths of the two passes could
    // differ.
    s->set("u_view_projection", view.projection * view.view);
    set_air(*s, view);
    s->set("u_ambient_sky", view.atmosphere.ambient_sky);
    s->set("u_ambient_ground", view.atmosphere.ambient_ground);
    s->set("u_haze_scale", 1.0f);
    // Texture unit 1, where draw_view() binds the shadow map; unit 0 is left to the interface.
    s->set("u_shadow_map", 1);
    s->set("u_shadow_matrix", shadow_matrix_);
    s->set("u_shadow_bias", shadow_bias_);
    s->set("u_shadow_texel", shadow_size_ > 0 ? 1.0f / static_cast<float>(shadow_size_) : 0.0f);
    s->set("u_shadow_strength", view.atmosphere.shadow_strength);
    // 8 is the length of the arrays in the shader. lamps_ is sorted by then, so the ones dropped
    // are the farthest from the point looked at.
    const int lamp_count = static_cast<int>(std::min<size_t>(lamps_.size(), 8));
    s->set("u_lamp_count", lamp_count);
    for (int i = 0; i < lamp_count; ++i) {
        const std::string at = "u_lamp_position[" + std::to_string(i) + "]";
        const std::string colour = "u_lamp_colour[" + std::to_string(i) + "]";
        s->set(at.c_str(), lamps_[static_cast<size_t>(i)].position);
        s->set(colour.c_str(),
               Vec4(lamps_[static_cast<size_t>(i)].colour, lamps_[static_cast<size_t>(i)].range));
    }
    return s;
}

void GlRenderer::sort_items(const std::vector<MeshItem>& items, bool transparent,
                            const CameraView& view, float blob_reach) {
    const Vec3 eye = view.eye;
    // Runs twice for each view, for the opaque copies and then for the see-through ones. Both runs
    // use the same groups, so whatever needs the opaque ones (shadow map, depth pass, shading)
    // must be done before the second.
    const bool plain = settings_for(quality_).detail == 0;
    for (auto& by_surface : groups_)
        for (auto& group : by_surface)
            group.clear();
    for (auto& group : caster_groups_)
        group.clear();
    for (auto& group : opaque_groups_)
        group.clear();
    for (const MeshItem& m : items) {
        // Keeps one half of the items: an alpha below 0.999 or added light counts as see-through,
        // whatever the surface.
        if ((m.colour.a < 0.999f || m.additive) != transparent) continue;
        // The shadow map draws the shade the blobs stood in for.
        if (m.blob && glm::length(Vec3(m.world[3]) - eye) < blob_reach) continue;
        // Parts that cover only a few pixels need few triangles.
        float size = std::max({glm::length(Vec3(m.world[0])), glm::length(Vec3(m.world[1])),
                               glm::length(Vec3(m.world[2]))});
        // A part goes coarse once it is smaller than 1.2 percent of its distance: one of size 0.5
        // does so from about 42 away.
        float distance = glm::length(Vec3(m.world[3]) - eye);
        bool coarse = size < distance * 0.012f;
        // The last two groups are not surfaces of their own but ways of drawing: unlit, and at the
        // very end unlit with its light added. An item that is both additive and unlit goes to the
        // last.
        int surface = m.additive ? surface_count - 1
                      : m.unlit  ? surface_count - 2
                                 : static_cast<int>(m.surface);
        // Plain colours at low quality, but faces and lamps keep theirs.
        if (plain && surface >= 1 && surface <= static_cast<int>(Surface::Cloth) &&
            surface != static_cast<int>(Surface::Skin))
            surface = 0;
        // The copy keeps the item's own surface number even if it was put into the plain group;
        // the group decides the program.
        MeshInstance inst = instance(m.world, m.colour, m.surface, m.unlit);
        const int slot = static_cast<int>(m.mesh) + (coarse ? primitive_count : 0);
        groups_[static_cast<size_t>(surface)][static_cast<size_t>(slot)].push_back(inst);
        if (!transparent && m.casts_shadow && !m.unlit)
            caster_groups_[static_cast<size_t>(slot)].push_back(inst);
        // Collected across all surfaces, since the depth pass draws every opaque copy of a shape
        // with one program. Unlit ones are included here, though they cast no shadow.
        if (!transparent) opaque_groups_[static_cast<size_t>(slot)].push_back(inst);
    }
    // Nearest first, so hidden pixels are rejected before they are shaded.
    auto nearer = [eye](const MeshInstance& a, const MeshInstance& b) {
        return glm::length(Vec3(a.model[3]) - eye) < glm::length(Vec3(b.model[3]) - eye);
    };
    // See-through copies are left in the order the view lists them within their group.
    if (!transparent)
        for (auto& by_surface : groups_)
            for (auto& group : by_surface)
                std::sort(group.begin(), group.end(), nearer);
    // Uploaded even when empty, so the buffers agree with the group sizes the draws take their
    // counts from.
    for (size_t i = 0; i < caster_groups_.size(); ++i)
        casters_[i].set_instances(caster_groups_[i]);
    if (!transparent)
        for (size_t i = 0; i < opaque_groups_.size(); ++i) {
            std::sort(opaque_groups_[i].begin(), opaque_groups_[i].end(), nearer);
            opaque_[i].set_instances(opaque_groups_[i]);
        }
}

void GlRenderer::draw_depth(const CameraView& view) {
    // Only depth is wanted. Colour writing is turned on again at the end, because later draws and
    // clears would otherwise leave no trace.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    prepass_shader_.use();
    // The same product as in use_program(); together with the invariant position it makes both
    // passes give equal depths.
    prepass_shader_.set("u_view_projection", view.projection * view.view);
    // The copies were uploaded by sort_items() in its opaque run, nearest first, so this pass too
    // rejects much of what is hidden.
    for (size_t i = 0; i < opaque_.size(); ++i)
        opaque_[i].draw_instances(opaque_groups_[i].size());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlRenderer::draw_groups(const CameraView& view, int taps) {
    // Opaque surfaces nearest first would be better still; big plain walls come first instead.
    for (int surface = 0; surface < surface_count; ++surface) {
        auto& by_mesh = groups_[static_cast<size_t>(surface)];
        bool any = false;
        for (const auto& g : by_mesh)
            any = any || !g.empty();
        // Skipping here also avoids building a program for a surface the view does not contain.
        if (!any) continue;
        // The last two groups are unlit; the very last adds its light (flashes, sparks).
        const bool unlit = surface >= surface_count - 2;
        // Both unlit groups share one program, and it takes no shadow lookups, hence the 0 taps.
        GlShader* s = use_program(unlit ? surface_count - 2 : surface, unlit ? 0 : taps, view);
        if (!s) continue;
        // Keeps what is already there and adds to it, so overlapping flashes grow brighter.
        // Additive items come only in the see-through run, where blending is on.
        if (surface == surface_count - 1) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        for (size_t i = 0; i < by_mesh.size(); ++i) {
            if (by_mesh[i].empty()) continue;
            // Differs from shape to shape, so it is set for each slot and not once for the
            // surface.
            s->set("u_extent", extent_of(static_cast<int>(i)));
            // The same mesh is filled again for every surface that uses it, and must be drawn
            // before the next surface overwrites its copies.
            meshes_[i].set_instances(by_mesh[i]);
            meshes_[i].draw_instances(by_mesh[i].size());
        }
        // The normal blending is put back for whatever is drawn next.
        if (surface == surface_count - 1) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void GlRenderer::set_air(GlShader& s, const CameraView& view) {
    const Atmosphere& a = view.atmosphere;
    // The sky and the meshes get the same values here, which is what makes the haze on the ground
    // run into the horizon without a seam.
    s.set("u_camera", view.eye);
    s.set("u_sun_dir", a.sun_direction);
    s.set("u_sun_colour", a.sun_colour);
    s.set("u_zenith", a.sky_zenith);
    s.set("u_horizon", a.sky_horizon);
    s.set("u_night", a.night);
    if (view.sky) {
        s.set("u_haze", a.haze);
        s.set("u_haze_density", a.haze_density);
    } else {
        // Indoors and in the menu's showroom the air takes the camera's own background.
        s.set("u_haze", Vec3(view.background.r, view.background.g, view.background.b));
        // At fog_end this gives 1 - exp(-1.5), about 78 percent haze, before the thinning with
        // height: 400 makes a density of 0.00375. The lower limit of 1 prevents a division by
        // zero. A view drawn over another one, which clears no colour, gets no haze.
        s.set("u_haze_density", view.clear_colour ? 1.5f / std::max(1.0f, view.fog_end) : 0.0f);
    }
}

void GlRenderer::draw_sky(const CameraView& view) {
    const QualitySettings q = settings_for(quality_);
    glEnable(GL_DEPTH_TEST);
    // The sky shader sets z equal to w, which is depth 1, the very value of a cleared pixel. With
    // LESS the sky would fail everywhere; with LEQUAL it fills just what is still open.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The dome is seen from the inside.
    glDisable(GL_CULL_FACE);
    // The stars are a version of the shader of their own, so by day no pixel pays for them.
    GlShader& sky = view.atmosphere.night > 0.5f ? night_sky_shader_ : sky_shader_;
    sky.use();
    set_air(sky, view);
    // Cutting the view down to its rotation leaves out the camera's position, so the dome stays
    // centred on the eye.
    sky.set("u_rotation_projection", view.projection * Mat4(glm::mat3(view.view)));
    // Starts again every 10000 seconds, about 2.8 hours, because a float loses its fine steps as
    // the number grows and the clouds would move in jerks.
    sky.set("u_time", std::fmod(view.time, 10000.0f));
    sky.set("u_cloud_cover", view.atmosphere.cloud_cover);
    sky.set("u_cloud_colour", view.atmosphere.cloud_colour);
    sky.set("u_sun_disc", view.atmosphere.sun_disc);
    sky.set("u_cloud_octaves", q.cloud_octaves);
    sky_dome_.draw();
    // draw_view() and the next depth clear count on depth being writable and compared with LESS.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlRenderer::draw_distance(const CameraView& view) {
    // Drawn after the scene where only sky is left, so the town's hidden blocks cost nothing;
    // farthest first. The ring shrinks about the eye to fit within the camera's far plane: it
    // looks the same, and a software renderer keeps its fast depth test.
    const float k = std::min(1.0f, view.far * 0.9f / 3500.0f);
    // Horizontally the ring is centred on the eye, so walking never brings it nearer. Vertically a
    // point at height h ends up k × (h - eye height) from the eye's level, which keeps its angle.
    // With a far plane of 1000, k is 900 / 3500, about 0.257, and a hill 3000 away is drawn at
    // about 771.
    const Mat4 around =
        glm::translate(Mat4(1.0f), Vec3(view.eye.x, view.eye.y * (1 - k), view.eye.z)) *
        glm::scale(Mat4(1.0f), Vec3(k));
    std::vector<MeshInstance> plain, blocks;
    for (const MeshInstance& r : ring_) {
        // Hills are drawn as spheres and blocks as cubes, and the surface number is what tells
        // them apart.
        auto& list =
            r.surface == static_cast<float>(static_cast<int>(Surface::Distant)) ? blocks : plain;
        list.push_back(r);
        // Only the model matrix changes: an even scale and a shift leave the directions of the
        // normals as they were.
        list.back().model = around * r.model;
    }
    auto farther = [&](const MeshInstance& a, const MeshInstance& b) {
        // The matrices have been shrunk already, but an even scale does not change which copy is
        // farther.
        return glm::length(Vec3(a.model[3]) - view.eye) > glm::length(Vec3(b.model[3]) - view.eye);
    };
    std::sort(blocks.begin(), blocks.end(), farther);
    std::sort(plain.begin(), plain.end(), farther);
    glEnable(GL_DEPTH_TEST);
    // The coarse sphere is enough for shapes this far off.
    GlMesh& sphere = meshes_[static_cast<size_t>(Primitive::Sphere) + primitive_count];
    GlMesh& cube = meshes_[static_cast<size_t>(Primitive::Cube)];
    if (GlShader* s = use_program(0, 0, view)) {
        // Undoes the shrinking for the haze: 771 × (1 / 0.257) is the 3000 the hill stands for.
        // Without it the ring would look too clear. use_program() sets the value to 1 again for
        // other meshes.
        s->set("u_haze_scale", 1 / k);
        s->set("u_extent", extent_of(static_cast<int>(Primitive::Sphere)));
        sphere.set_instances(plain);
        sphere.draw_instances(plain.size());
    }
    if (GlShader* s = use_program(static_cast<int>(Surface::Distant), 0, view)) {
        s->set("u_haze_scale", 1 / k);
        s->set("u_extent", extent_of(static_cast<int>(Primitive::Cube)));
        cube.set_instances(blocks);
        cube.draw_instances(blocks.size());
    }
}

bool GlRenderer::draw_shadow_map(const CameraView& view, Mat4& shadow_matrix, float& reach,
                                 float& texel) {
    // True means that the map holds shadows the view can use, whether drawn now or in the frame
    // before; the output values are then set. False leaves the map alone, and the caller goes on
    // without shadow lookups.
    const QualitySettings q = settings_for(quality_);
    if (q.shadow_size == 0 || !view.sun_shadows) return false;
    bool any = false;
    for (const auto& g : caster_groups_)
        any = any || !g.empty();
    // Without casters there is nothing to shade, so neither the map nor its box is touched.
    if (!any) return false;
    ensure_shadow_map(q.shadow_size);
    ShadowFit fit =
        fit_sun_shadow(view.view, view.projection, view.atmosphere.sun_direction, q.shadow_size);
    reach = fit.reach;
    texel = fit.texel;
    // Clip space runs from -1 to 1 and texture coordinates from 0 to 1: halving and adding 0.5
    // takes -1 to 0 and 1 to 1, for the depth as well.
    const Mat4 bias = glm::scale(glm::translate(Mat4(1.0f), Vec3(0.5f)), Vec3(0.5f));
    shadow_matrix = bias * fit.view_projection;
    // Every other frame the map stays as it was while its box stands still: people move a step
    // of a few centimetres a frame, and the map's drawing is a large part of a software frame.
    const bool same_box = fit.view_projection == last_shadow_box_ && shadow_size_ == q.shadow_size;
    // Remembered before the early return, so the next frame is compared with this one. The
    // matrices are compared exactly, so the slightest move of the box forces a new drawing.
    last_shadow_box_ = fit.view_projection;
    // The flag allows only one skipped frame in a row: with a still box the map is drawn, kept,
    // drawn, kept. shadow_matrix is already set, so the kept map is read correctly.
    if (same_box && !shadow_skipped_) {
        shadow_skipped_ = true;
        return true;
    }
    shadow_skipped_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glViewport(0, 0, q.shadow_size, q.shadow_size);
    // A scissor rectangle left on would limit both the clear and the casters to a part of the map.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Thin parts (a rifle, a railing) cast from both faces.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the sun, more on slanting faces, so that a lit
    // surface does not shade itself. It works together with the shift by u_shadow_bias in the mesh
    // shader.
    glPolygonOffset(1.5f, 2.0f);
    depth_shader_.use();
    // The matrix without the 0.5 shift: drawing needs clip space, and only the lookups need
    // texture coordinates.
    depth_shader_.set("u_light_view_projection", fit.view_projection);
    for (size_t i = 0; i < casters_.size(); ++i)
        casters_[i].draw_instances(caster_groups_[i].size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The viewport stays at the map's size and culling stays off; draw_view() sets both after this
    // call.
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    return true;
}

void GlRenderer::draw_view(const CameraView& view, int width, int height) {
    const QualitySettings q = settings_for(quality_);
    // The viewport may reach outside the screen: it is clipped, not renormalised.
    int x = static_cast<int>(std::lround(view.viewport.x * static_cast<float>(width)));
    // Rounding position and size separately matches the normalised rectangle to whole pixels. A
    // viewport at x -0.1 with width 1.2 on a screen 1000 wide becomes -100 and 1200.
    int y = static_cast<int>(std::lround(view.viewport.y * static_cast<float>(height)));
    int w = static_cast<int>(std::lround(view.viewport.width * static_cast<float>(width)));
    int h = static_cast<int>(std::lround(view.viewport.height * static_cast<float>(height)));
    // A view without any pixels returns before the sorting, so it does not use up the frame's
    // shadow map either.
    if (w <= 0 || h <= 0) return;

    // The lamps nearest to what the camera looks at.
    lamps_ = view.lamps;
    // Measured from a point 25 ahead of the eye and not from the eye itself, so lamps in front win
    // over those behind when there are more than the shader's 8.
    const Vec3 focus = view.eye + view.forward * 25.0f;
    std::sort(lamps_.begin(), lamps_.end(), [&](const PointLamp& a, const PointLamp& b) {
        return glm::length(a.position - focus) < glm::length(b.position - focus);
    });
    // The opaque copies first: the shadow map draws their casters before the view.
    sort_items(view.meshes, false, view, 0);
    float reach = 0, texel = 0;
    // Neutral values for views without a shadow map; use_program() passes them on either way.
    shadow_matrix_ = Mat4(1.0f);
    shadow_bias_ = 0;
    // One map a frame, for the world's view; the rifle's own camera goes without.
    const bool shadows =
        view.sky && !shadow_drawn_ && draw_shadow_map(view, shadow_matrix_, reach, texel);
    shadow_drawn_ = shadow_drawn_ || shadows;
    // One and a half texels in world units, so a coarser map pushes its lookups farther off the
    // surface.
    if (shadows) shadow_bias_ = texel * 1.5f;

    glViewport(x, y, w, h);
    // The viewport alone does not limit glClear(), so without the scissor a small view would wipe
    // the whole target.
    glEnable(GL_SCISSOR_TEST);
    int sx = std::max(0, x), sy = std::max(0, y);
    // The part of the view on the screen: in the example of -100 and 1200 it starts at 0 and is
    // min(1000, 1100) = 1000 wide. The outer max keeps a view entirely off the screen from giving
    // a negative size, which GL refuses.
    glScissor(sx, sy, std::max(0, std::min(width, x + w) - sx),
              std::max(0, std::min(height, y + h) - sy));
    // A view with a sky leaves its colour for later: the sky is painted behind the scene, or the
    // horizon colour is cleared just below.
    GLbitfield clear = 0;
    if (view.clear_colour && !view.sky) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clear_depth) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) glClear(clear);
    // At low quality the sky is its colour at the horizon, as before the generated one.
    const bool outdoors = view.sky && view.clear_colour && q.cloud_octaves > 0;
    if (view.sky && view.clear_colour && !outdoors) {
        glClearColor(view.atmosphere.sky_horizon.r, view.atmosphere.sky_horizon.g,
                     view.atmosphere.sky_horizon.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A camera whose projection mirrors the world (forward along +z) turns windings around.
    glFrontFace(glm::determinant(view.projection * view.view) > 0 ? GL_CW : GL_CCW);
    // Unit 1 is the one use_program() gives to u_shadow_map. Unit 0 is made active again, so that
    // later binds do not replace the map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // With 0 taps a program is chosen that holds no lookups, so an old map cannot show up in a
    // view without shadows.
    const int taps = shadows ? q.shadow_taps : 0;
    // The depth first, then each pixel shaded only by what shows there.
    if (q.depth_first) {
        draw_depth(view);
        // The visible surface now has exactly the depth already stored, so equal has to pass. The
        // depth is final and need not be written again.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    }
    // Opaque: blending would only read back the pixel it covers.
    glDisable(GL_BLEND);
    draw_groups(view, taps);
    glEnable(GL_BLEND);
    // The ring still has to write its depth, so that blocks and hills cover each other and the sky
    // stays behind both.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    // Then only where the scene left the view open: the distant ring, then the sky behind it.
    if (outdoors) draw_distance(view);
    if (outdoors) draw_sky(view);
    // draw_sky() turned culling off for its dome.
    glEnable(GL_CULL_FACE);
    // See-through things (blobs on the ground, effects) last, without hiding each other; the
    // blobs only where the map's shadows do not reach.
    sort_items(view.meshes, true, view, shadows ? reach * 0.9f : 0);
    // They are still tested against the scene's depth, only not written, so one see-through thing
    // does not cut out another behind it.
    glDepthMask(GL_FALSE);
    draw_groups(view, taps);
    // Needed by the next view: clearing the depth has no effect while writing it is off.
    glDepthMask(GL_TRUE);
    // Back to a neutral state for the interface, whose triangles should be neither culled nor cut
    // to this view.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::flush_triangles(GLuint texture) {
    // Expects what draw_ui() sets up: the interface shader in use, its vertex array bound and
    // texture unit 0 active.
    if (ui_vertices_.empty()) return;
    // Any texture other than the white one is taken to be a glyph atlas.
    ui_shader_.set("u_text", texture == white_texture_ ? 0 : 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_vertices_.size() * sizeof(UiVertex)),
                 ui_vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ui_vertices_.size()));
    // Emptied at once, so the next batch starts clean and nothing is drawn twice.
    ui_vertices_.clear();
}

void GlRenderer::draw_ui(const std::vector<UiItem>& items, int width, int height) {
    glViewport(0, 0, width, height);
    // The order of the list alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ui_shader_.use();
    ui_shader_.set("u_screen", Vec2(static_cast<float>(width), static_cast<float>(height)));
    ui_shader_.set("u_texture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(ui_vao_);
    // Consecutive images share one draw; a text flushes them first to keep the order.
    for (const UiItem& item : items) {
        if (item.is_text) {
            // The waiting images use another texture and belong underneath. It also leaves the
            // list of vertices empty, which draw_text() needs as it draws everything in there with
            // the font's texture.
            flush_triangles(white_texture_);
            draw_text(item.text);
        } else {
            draw_quad(item.quad);
        }
    }
    // Images after the last text are still waiting at this point.
    flush_triangles(white_texture_);
    glBindVertexArray(0);
}

void GlRenderer::draw_quad(const UiQuad& q) {
    // Only gathers triangles; they appear with the next flush.
    paint_sprite(q, ui_vertices_);
}

void GlRenderer::draw_text(const UiText& t) {
    // Works in three steps: decode the runs into glyphs with their scaled advances, break lines
    // that are too wide, then place each line and add two triangles a glyph. Everything is drawn
    // in one go at the end, since all runs share a size and so an atlas.
    const FontAtlas& f = font(t.size);
    const float scale = t.size / f.pixel_height();
    struct Glyph {
        uint32_t cp;
        Color colour;
        float advance;
    };
    // Lines break at explicit line breaks and, greedily, at the last space before the width.
    std::vector<std::vector<Glyph>> lines(1);
    // Lines carry on across runs, so a change of colour does not break one. Each run is decoded
    // separately and has to hold whole characters.
    for (const UiTextRun& run : t.runs) {
        for (size_t i = 0; i < run.text.size();) {
            uint32_t cp = FontAtlas::next_code_point(run.text, i);
            if (cp == '\n') {
                lines.emplace_back();
                continue;
            }
            float pen = 0;
            GlyphQuad unused;
            // Called only for the advance: the pen starts at 0, so it ends up holding the glyph's
            // width. The quad and the result do not matter here.
            f.quad(cp, pen, 0, unused);
            lines.back().push_back({cp, run.colour, pen * scale});
        }
    }
    auto width_of = [](const std::vector<Glyph>& line) {
        float w = 0;
        for (const Glyph& g : line)
            w += g.advance;
        return w;
    };
    // A rectangle without width turns wrapping off, and only the explicit breaks remain.
    if (t.rect.width > 0) {
        for (size_t li = 0; li < lines.size(); ++li) {
            float w = 0;
            size_t last_space = SIZE_MAX;
            for (size_t gi = 0; gi < lines[li].size(); ++gi) {
                if (lines[li][gi].cp == ' ') last_space = gi;
                w += lines[li][gi].advance;
                // With a width of 100 and advances of 10, "aaaaaa bbbbbb" passes the limit at the
                // fourth b (110) and breaks at the space, index 6, which is dropped. A space at
                // the very start is no place to break, as it would leave an empty line. A single
                // word that is too wide stays whole and sticks out.
                if (w > t.rect.width && last_space != SIZE_MAX && last_space > 0) {
                    std::vector<Glyph> rest(lines[li].begin() + static_cast<long>(last_space) + 1,
                                            lines[li].end());
                    lines[li].resize(last_space);
                    // The rest becomes the next line, and the outer loop reads lines.size() anew,
                    // so it is measured and broken again in turn. `rest` is shorter than the line
                    // it came from, so this comes to an end.
                    lines.insert(lines.begin() + static_cast<long>(li) + 1, std::move(rest));
                    break;
                }
            }
        }
    }
    const float line_h = f.line_height() * scale;
    // There is at least one line, even for an empty text. Centred in a rectangle at y 100 and 60
    // high, two lines of 20 give a top of 100 + (60 + 40) / 2 = 150 and end at 110, with 10 free
    // on both sides.
    const float total_h = line_h * static_cast<float>(lines.size());
    float top; // the first line's top, in pixels from the bottom
    if (t.align_y > 0)
        top = t.rect.y + t.rect.height;
    else if (t.align_y < 0)
        top = t.rect.y + total_h;
    else
        top = t.rect.y + (t.rect.height + total_h) * 0.5f;
    for (size_t li = 0; li < lines.size(); ++li) {
        const float w = width_of(lines[li]);
        // A centred line wider than the rectangle sticks out equally on both sides, because the
        // difference turns negative.
        float x = t.align_x < 0   ? t.rect.x
                  : t.align_x > 0 ? t.rect.x + t.rect.width - w
                                  : t.rect.x + (t.rect.width - w) * 0.5f;
        // Screen y grows upwards, so each line lies below the one before, and its baseline is the
        // ascent below its own top.
        const float baseline = top - static_cast<float>(li) * line_h - f.ascent() * scale;
        float pen = 0;
        for (const Glyph& g : lines[li]) {
            GlyphQuad gq;
            // quad() has moved the pen by now, so a space still takes up its width although
            // nothing is drawn for it.
            if (!f.quad(g.cp, pen, 0, gq)) continue;
            Vec4 c(g.colour.r, g.colour.g, g.colour.b, g.colour.a);
            // Glyph boxes come with y growing downwards from the baseline.
            Vec2 p0(x + gq.min.x * scale, baseline - gq.max.y * scale);
            // p0 is the bottom left and p1 the top right corner. Subtracting turns the glyph's
            // downward y round, which is why p0.y goes with uv_max.y, the lower edge of the glyph
            // in the atlas.
            Vec2 p1(x + gq.max.x * scale, baseline - gq.min.y * scale);
            ui_vertices_.push_back({{p0.x, p0.y}, {gq.uv_min.x, gq.uv_max.y}, c});
            ui_vertices_.push_back({{p1.x, p0.y}, {gq.uv_max.x, gq.uv_max.y}, c});
            ui_vertices_.push_back({{p1.x, p1.y}, {gq.uv_max.x, gq.uv_min.y}, c});
            ui_vertices_.push_back({{p0.x, p0.y}, {gq.uv_min.x, gq.uv_max.y}, c});
            ui_vertices_.push_back({{p1.x, p1.y}, {gq.uv_max.x, gq.uv_min.y}, c});
            ui_vertices_.push_back({{p0.x, p1.y}, {gq.uv_min.x, gq.uv_min.y}, c});
        }
    }
    // Has to happen before returning: images gathered later need the white texture.
    flush_triangles(f.texture());
}

} // namespace veltrane::desktop
