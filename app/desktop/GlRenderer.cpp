#include "app/desktop/GlRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace veltrane::desktop {
namespace {

// Lighting and fog per vertex: the primitives are low-poly and a software renderer draws many
// pixels, so the pixel stage only blends.
const char* mesh_vs = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;
layout(location = 6) in vec3 i_normal0;
layout(location = 7) in vec3 i_normal1;
layout(location = 8) in vec3 i_normal2;
layout(location = 9) in vec4 i_colour;
layout(location = 10) in float i_unlit;
uniform mat4 u_view_projection;
uniform vec3 u_light_direction;
uniform vec3 u_light_colour;
uniform float u_ambient;
uniform vec3 u_camera;
uniform float u_fog_start;
uniform float u_fog_end;
uniform vec3 u_fog_colour;
out vec4 v_colour;
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    vec3 c = i_colour.rgb;
    if (i_unlit < 0.5) {
        vec3 n = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
        float diffuse = max(dot(n, -u_light_direction), 0.0);
        float sky = 0.5 + 0.5 * n.y;
        c *= u_ambient * (0.7 + 0.3 * sky) + diffuse * u_light_colour;
    }
    float fog = clamp((length(world.xyz - u_camera) - u_fog_start) / max(u_fog_end - u_fog_start, 0.001), 0.0, 1.0);
    v_colour = vec4(mix(c, u_fog_colour, fog), i_colour.a);
    gl_Position = u_view_projection * world;
}
)";

const char* mesh_fs = R"(#version 330 core
in vec4 v_colour;
out vec4 frag;
void main() { frag = v_colour; }
)";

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

constexpr float font_sizes[] = {16, 24, 36, 56, 84};

} // namespace

bool GlRenderer::init(std::string& error) {
    if (!mesh_shader_.build(mesh_vs, mesh_fs, error) || !ui_shader_.build(ui_vs, ui_fs, error))
        return false;
    auto set = [this](Primitive p, const Geometry& full, const Geometry& coarse) {
        meshes_[static_cast<int>(p)] = GlMesh(full);
        meshes_[primitive_count + static_cast<int>(p)] = GlMesh(coarse);
    };
    set(Primitive::Cube, make_cube(), make_cube());
    set(Primitive::Sphere, make_sphere(), make_sphere(4, 6));
    set(Primitive::Capsule, make_capsule(), make_capsule(2, 6));
    set(Primitive::Cylinder, make_cylinder(), make_cylinder(6));
    set(Primitive::Plane, make_plane(), make_plane());
    set(Primitive::Disc, make_disc(), make_disc(10));

    glGenVertexArrays(1, &ui_vao_);
    glGenBuffers(1, &ui_vbo_);
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, colour)));
    glBindVertexArray(0);

    unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_texture_);
    glBindTexture(GL_TEXTURE_2D, white_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    for (float size : font_sizes) {
        auto f = std::make_unique<FontAtlas>();
        if (!f->load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", size)) {
            error = "the interface font DejaVuSans.ttf could not be read";
            return false;
        }
        fonts_.push_back(std::move(f));
    }
    return true;
}

const FontAtlas& GlRenderer::font(float size) const {
    for (const auto& f : fonts_)
        if (f->pixel_height() >= size * 0.95f) return *f;
    return *fonts_.back();
}

float GlRenderer::measure(const std::string& utf8, float size) const {
    const FontAtlas& f = font(size);
    return f.measure(utf8) * size / f.pixel_height();
}

void GlRenderer::draw(const DrawList& list, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraView& v : list.views) draw_view(v, width, height);
    draw_ui(list.ui, width, height);
}

void GlRenderer::upload(const std::vector<MeshItem>& items, bool transparent, Vec3 eye) {
    for (auto& group : groups_) group.clear();
    for (const MeshItem& m : items) {
        if ((m.colour.a < 0.999f) != transparent) continue;
        // Parts that cover only a few pixels need few triangles.
        float size = std::max({glm::length(Vec3(m.world[0])), glm::length(Vec3(m.world[1])), glm::length(Vec3(m.world[2]))});
        float distance = glm::length(Vec3(m.world[3]) - eye);
        bool coarse = size < distance * 0.012f;
        glm::mat3 linear(m.world);
        // A copy squashed flat has no normals of its own; it keeps the model's.
        glm::mat3 normal = std::fabs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
        MeshInstance inst{m.world, normal[0], normal[1], normal[2], Vec4(m.colour.r, m.colour.g, m.colour.b, m.colour.a), m.unlit ? 1.0f : 0.0f};
        groups_[static_cast<int>(m.mesh) + (coarse ? primitive_count : 0)].push_back(inst);
    }
    // Nearest first, so hidden pixels are rejected before they are shaded.
    if (!transparent)
        for (auto& group : groups_)
            std::sort(group.begin(), group.end(), [eye](const MeshInstance& a, const MeshInstance& b) {
                return glm::length(Vec3(a.model[3]) - eye) < glm::length(Vec3(b.model[3]) - eye);
            });
    for (size_t i = 0; i < groups_.size(); ++i) meshes_[i].set_instances(groups_[i]);
}

void GlRenderer::draw_view(const CameraView& view, int width, int height) {
    // The viewport may reach outside the screen: it is clipped, not renormalised.
    int x = static_cast<int>(std::lround(view.viewport.x * static_cast<float>(width)));
    int y = static_cast<int>(std::lround(view.viewport.y * static_cast<float>(height)));
    int w = static_cast<int>(std::lround(view.viewport.width * static_cast<float>(width)));
    int h = static_cast<int>(std::lround(view.viewport.height * static_cast<float>(height)));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    int sx = std::max(0, x), sy = std::max(0, y);
    glScissor(sx, sy, std::max(0, std::min(width, x + w) - sx), std::max(0, std::min(height, y + h) - sy));
    GLbitfield clear = 0;
    if (view.clear_colour) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clear_depth) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) glClear(clear);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A camera whose projection mirrors the world (forward along +z) turns windings around.
    glFrontFace(glm::determinant(view.projection * view.view) > 0 ? GL_CW : GL_CCW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    mesh_shader_.use();
    mesh_shader_.set("u_view_projection", view.projection * view.view);
    mesh_shader_.set("u_light_direction", glm::normalize(view.light_direction));
    mesh_shader_.set("u_light_colour", Vec3(view.light_colour.r, view.light_colour.g, view.light_colour.b));
    mesh_shader_.set("u_ambient", view.ambient);
    mesh_shader_.set("u_camera", view.eye);
    mesh_shader_.set("u_fog_start", view.fog_start);
    mesh_shader_.set("u_fog_end", view.fog_end);
    mesh_shader_.set("u_fog_colour", Vec3(view.fog_colour.r, view.fog_colour.g, view.fog_colour.b));
    upload(view.meshes, false, view.eye);
    for (size_t i = 0; i < meshes_.size(); ++i) meshes_[i].draw_instances(groups_[i].size());
    // See-through things (shadows on the ground, effects) last, without hiding each other.
    upload(view.meshes, true, view.eye);
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < meshes_.size(); ++i) meshes_[i].draw_instances(groups_[i].size());
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::flush_triangles(GLuint texture) {
    if (ui_vertices_.empty()) return;
    ui_shader_.set("u_text", texture == white_texture_ ? 0 : 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_vertices_.size() * sizeof(UiVertex)), ui_vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ui_vertices_.size()));
    ui_vertices_.clear();
}

void GlRenderer::draw_ui(const std::vector<UiItem>& items, int width, int height) {
    glViewport(0, 0, width, height);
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
            flush_triangles(white_texture_);
            draw_text(item.text);
        } else {
            draw_quad(item.quad);
        }
    }
    flush_triangles(white_texture_);
    glBindVertexArray(0);
}

void GlRenderer::draw_quad(const UiQuad& q) { paint_sprite(q, ui_vertices_); }

void GlRenderer::draw_text(const UiText& t) {
    const FontAtlas& f = font(t.size);
    const float scale = t.size / f.pixel_height();
    struct Glyph {
        uint32_t cp;
        Color colour;
        float advance;
    };
    // Lines break at explicit line breaks and, greedily, at the last space before the width.
    std::vector<std::vector<Glyph>> lines(1);
    for (const UiTextRun& run : t.runs) {
        for (size_t i = 0; i < run.text.size();) {
            uint32_t cp = FontAtlas::next_code_point(run.text, i);
            if (cp == '\n') {
                lines.emplace_back();
                continue;
            }
            float pen = 0;
            GlyphQuad unused;
            f.quad(cp, pen, 0, unused);
            lines.back().push_back({cp, run.colour, pen * scale});
        }
    }
    auto width_of = [](const std::vector<Glyph>& line) {
        float w = 0;
        for (const Glyph& g : line) w += g.advance;
        return w;
    };
    if (t.rect.width > 0) {
        for (size_t li = 0; li < lines.size(); ++li) {
            float w = 0;
            size_t last_space = SIZE_MAX;
            for (size_t gi = 0; gi < lines[li].size(); ++gi) {
                if (lines[li][gi].cp == ' ') last_space = gi;
                w += lines[li][gi].advance;
                if (w > t.rect.width && last_space != SIZE_MAX && last_space > 0) {
                    std::vector<Glyph> rest(lines[li].begin() + static_cast<long>(last_space) + 1, lines[li].end());
                    lines[li].resize(last_space);
                    lines.insert(lines.begin() + static_cast<long>(li) + 1, std::move(rest));
                    break;
                }
            }
        }
    }
    const float line_h = f.line_height() * scale;
    const float total_h = line_h * static_cast<float>(lines.size());
    float top; // the first line's top, in pixels from the bottom
    if (t.align_y > 0) top = t.rect.y + t.rect.height;
    else if (t.align_y < 0) top = t.rect.y + total_h;
    else top = t.rect.y + (t.rect.height + total_h) * 0.5f;
    for (size_t li = 0; li < lines.size(); ++li) {
        const float w = width_of(lines[li]);
        float x = t.align_x < 0 ? t.rect.x : t.align_x > 0 ? t.rect.x + t.rect.width - w : t.rect.x + (t.rect.width - w) * 0.5f;
        const float baseline = top - static_cast<float>(li) * line_h - f.ascent() * scale;
        float pen = 0;
        for (const Glyph& g : lines[li]) {
            GlyphQuad gq;
            if (!f.quad(g.cp, pen, 0, gq)) continue;
            Vec4 c(g.colour.r, g.colour.g, g.colour.b, g.colour.a);
            // Glyph boxes come with y growing downwards from the baseline.
            Vec2 p0(x + gq.min.x * scale, baseline - gq.max.y * scale);
            Vec2 p1(x + gq.max.x * scale, baseline - gq.min.y * scale);
            ui_vertices_.push_back({{p0.x, p0.y}, {gq.uv_min.x, gq.uv_max.y}, c});
            ui_vertices_.push_back({{p1.x, p0.y}, {gq.uv_max.x, gq.uv_max.y}, c});
            ui_vertices_.push_back({{p1.x, p1.y}, {gq.uv_max.x, gq.uv_min.y}, c});
            ui_vertices_.push_back({{p0.x, p0.y}, {gq.uv_min.x, gq.uv_max.y}, c});
            ui_vertices_.push_back({{p1.x, p1.y}, {gq.uv_max.x, gq.uv_min.y}, c});
            ui_vertices_.push_back({{p0.x, p1.y}, {gq.uv_min.x, gq.uv_min.y}, c});
        }
    }
    flush_triangles(f.texture());
}

} // namespace veltrane::desktop
