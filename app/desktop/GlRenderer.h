#pragma once
// Draws a DrawList with OpenGL 3.3: per camera view the generated sky and distant ring, the sun's
// shadow map, then lit, hazed meshes with their generated surfaces (one instanced draw per
// primitive), then the interface on top.
#include "app/desktop/DrawList.h"
#include "app/desktop/FontAtlas.h"
#include "app/desktop/GlMesh.h"
#include "app/desktop/GlShader.h"
#include "app/desktop/SpritePainter.h"

#include <array>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::desktop {

// Low: no shadow map (soft blobs under people) and plain surfaces, and on a software renderer the
// world drawn at half the window's size; Medium: soft shadows and the generated surfaces; High:
// wider, finer shadows, fuller clouds and anti-aliased edges.
enum class GraphicsQuality { Low, Medium, High };
// "low", "medium", "high"; anything else is Medium.
GraphicsQuality graphics_quality(std::string_view name);

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False with `error` set if the shaders do not build.
    bool init(std::string& error);
    // Builds the programs of people and effects, so that the first shot does not wait for one;
    // called once the first frame is up, which needs none of them.
    void warm_up();
    // Starts baking the interface font's sizes on worker threads, so that they are ready when
    // init() (which waits for them) uploads them; init() bakes them itself without this call.
    // Call it before the window opens, which takes a good part of start-up.
    void bake_fonts();
    void set_quality(GraphicsQuality q) { quality_ = q; }
    // After init(): the GL draws in software, so every pixel costs the processor.
    bool software() const { return software_; }
    void draw(const DrawList& list, int width, int height);
    const FontAtlas& font(float size) const;
    // Advance in pixels of a text at a size, as drawn.
    float measure(const std::string& utf8, float size) const;

private:
    void draw_view(const CameraView& view, int width, int height);
    void draw_sky(const CameraView& view);
    void draw_distance(const CameraView& view);
    // Renders the view's shadow casters into the map; false when the view has none to take.
    bool draw_shadow_map(const CameraView& view, Mat4& shadow_matrix, float& reach, float& texel);
    void set_air(GlShader& s, const CameraView& view);
    // The mesh program for a surface (or unlit) and a shadow filter, built on first use; null if
    // it does not build.
    GlShader* program(int surface, int taps, bool lamps);
    // Makes the program current with the view's light, air and shadow settings.
    GlShader* use_program(int surface, int taps, const CameraView& view);
    // Sorts the opaque or the see-through items into per-surface, per-mesh copy lists.
    void sort_items(const std::vector<MeshItem>& items, bool transparent, const CameraView& view,
                    float blob_reach);
    void draw_groups(const CameraView& view, int taps);
    // Fills the depth buffer with the opaque copies sorted last, writing no colour.
    void draw_depth(const CameraView& view);
    void draw_ui(const std::vector<UiItem>& items, int width, int height);
    void draw_quad(const UiQuad& q);
    void draw_text(const UiText& t);
    void flush_triangles(GLuint texture);
    void ensure_shadow_map(int size);
    void ensure_multisample(int width, int height);
    void ensure_scene_buffer(int width, int height);

    GraphicsQuality quality_ = GraphicsQuality::Medium;
    static constexpr int surface_count = 18; // Surface's values, then unlit, then additive
    GlShader ui_shader_, sky_shader_, night_sky_shader_, depth_shader_, prepass_shader_;
    bool shadow_drawn_ = false;                         // this frame
    std::map<int, std::unique_ptr<GlShader>> programs_; // by surface, taps and lamps
    std::string program_error_;
    // The view's settings for the mesh programs.
    Mat4 shadow_matrix_{1.0f};
    float shadow_bias_ = 0;
    std::vector<PointLamp> lamps_;
    // Each primitive in full detail, then in coarse detail for copies small on screen; and the
    // copies that cast the sun's shadow, apart.
    std::array<GlMesh, 2 * primitive_count> meshes_, casters_;
    std::array<std::array<std::vector<MeshInstance>, 2 * primitive_count>, surface_count> groups_;
    std::array<std::vector<MeshInstance>, 2 * primitive_count> caster_groups_;
    // Every opaque copy by mesh, nearest first, for the depth pass.
    std::array<GlMesh, 2 * primitive_count> opaque_;
    std::array<std::vector<MeshInstance>, 2 * primitive_count> opaque_groups_;
    std::vector<MeshInstance> ring_; // the distant skyline and hills
    GlMesh sky_dome_;
    GLuint shadow_fbo_ = 0, shadow_texture_ = 0;
    int shadow_size_ = 0;
    Mat4 last_shadow_box_{0.0f};
    bool shadow_skipped_ = false; // last frame kept the map it had
    GLuint target_fbo_ = 0; // what the frame draws into: the window, or the multisampled buffer
    GLuint msaa_fbo_ = 0, msaa_colour_ = 0, msaa_depth_ = 0;
    int msaa_width_ = 0, msaa_height_ = 0;
    bool software_ = false; // the GL is a software rasteriser: the world is drawn smaller
    GLuint scene_fbo_ = 0, scene_colour_ = 0, scene_depth_ = 0;
    int scene_width_ = 0, scene_height_ = 0;
    GLuint ui_vao_ = 0, ui_vbo_ = 0, white_texture_ = 0;
    std::vector<UiVertex> ui_vertices_;
    std::vector<std::unique_ptr<FontAtlas>> fonts_;               // a few baked sizes
    std::vector<std::future<std::unique_ptr<FontAtlas>>> baking_; // until init() takes them
};

} // namespace veltrane::desktop
