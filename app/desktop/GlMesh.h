#pragma once
// Triangle meshes on the GPU, and the CPU-side geometry they are built from.
#include "engine/math/Math.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace veltrane::desktop {

struct Vertex {
    Vec3 position;
    Vec3 normal;
};

struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Appends another geometry moved by `transform` (normals turned with it).
    void append(const Geometry& other, const Mat4& transform);
};

// Unit primitives centred on the origin (the usual sizes: cube 1, sphere diameter 1, capsule
// height 2 and diameter 1 along Y, cylinder height 2 diameter 1, plane 10 × 10 facing +Y).
Geometry make_cube();
Geometry make_sphere(int rings = 7, int segments = 10);
Geometry make_capsule(int rings = 4, int segments = 10);
Geometry make_cylinder(int segments = 12);
Geometry make_plane();
Geometry make_disc(int segments = 16);

// What each drawn copy of a mesh carries: its placement, the matrix for its normals, its colour,
// whether it is lit and the surface drawn on it.
struct MeshInstance {
    Mat4 model;
    Vec3 normal0, normal1, normal2; // columns of the normal matrix
    Vec4 colour;
    float unlit;
    float surface;
};

class GlMesh {
public:
    GlMesh() = default;
    explicit GlMesh(const Geometry& g);
    GlMesh(GlMesh&& o) noexcept;
    GlMesh& operator=(GlMesh&& o) noexcept;
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;
    ~GlMesh();

    void draw() const;
    // Uploads the copies to draw; draw_instances then draws the first `count` of them.
    void set_instances(const std::vector<MeshInstance>& instances);
    void draw_instances(size_t count) const;
    bool empty() const { return count_ == 0; }

private:
    void release();
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, instance_vbo_ = 0;
    GLsizei count_ = 0;
};

} // namespace veltrane::desktop
