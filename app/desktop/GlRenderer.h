#pragma once
// Draws a DrawList with OpenGL 3.3: lit, fogged meshes per camera view (one instanced draw per
// primitive), then the interface on top.
#include "app/desktop/DrawList.h"
#include "app/desktop/FontAtlas.h"
#include "app/desktop/GlMesh.h"
#include "app/desktop/GlShader.h"
#include "app/desktop/SpritePainter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::desktop {

class GlRenderer {
public:
    // False with `error` set if the shaders do not build.
    bool init(std::string& error);
    void draw(const DrawList& list, int width, int height);
    const FontAtlas& font(float size) const;
    // Advance in pixels of a text at a size, as drawn.
    float measure(const std::string& utf8, float size) const;

private:
    void draw_view(const CameraView& view, int width, int height);
    // Sorts the opaque or the see-through items into per-mesh copy lists and uploads them.
    void upload(const std::vector<MeshItem>& items, bool transparent, Vec3 eye);
    void draw_ui(const std::vector<UiItem>& items, int width, int height);
    void draw_quad(const UiQuad& q);
    void draw_text(const UiText& t);
    void flush_triangles(GLuint texture);

    GlShader mesh_shader_, ui_shader_;
    // Each primitive in full detail, then in coarse detail for copies small on screen.
    std::array<GlMesh, 2 * primitive_count> meshes_;
    std::array<std::vector<MeshInstance>, 2 * primitive_count> groups_;
    GLuint ui_vao_ = 0, ui_vbo_ = 0, white_texture_ = 0;
    std::vector<UiVertex> ui_vertices_;
    std::vector<std::unique_ptr<FontAtlas>> fonts_; // a few baked sizes
};

} // namespace veltrane::desktop
