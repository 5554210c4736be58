/*
 * Builds simple shapes as vertex and index lists and holds such a list on the GPU for drawing. A
 * GlMesh owns one vertex array with three buffers: vertices, indices and a per-copy buffer that
 * set_instances() refills before draw_instances() draws from it. The shapes are wound
 * counter-clockwise seen from outside, which back-face culling relies on. Construction, drawing
 * and the release of a filled mesh need the GL context current.
 */
#include "app/desktop/GlMesh.h"

#include <cmath>
#include <utility>

namespace veltrane::desktop {

// `other` must be a different geometry, because the loops push into the vectors they would be
// reading. The inverse transpose keeps normals perpendicular under uneven scaling: with x doubled,
// a normal along (1, 1, 0) turns to (0.5, 1, 0) before it is normalised. The transform therefore
// has to be invertible.
void Geometry::append(const Geometry& other, const Mat4& transform) {
    const auto base = static_cast<uint32_t>(vertices.size());
    glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const Vertex& v : other.vertices)
        vertices.push_back(
            {Vec3(transform * Vec4(v.position, 1.0f)), glm::normalize(normal_matrix * v.normal)});
    for (uint32_t i : other.indices)
        indices.push_back(base + i);
}

Geometry make_cube() {
    Geometry g;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        // With v = n × u, the product u × v gives n back, so the corners pushed below run
        // counter-clockwise. Each face has four corners of its own to keep its flat normal.
        Vec3 v = glm::cross(n, u);
        const auto base = static_cast<uint32_t>(g.vertices.size());
        Vec3 c = n * 0.5f;
        g.vertices.push_back({c - u * 0.5f - v * 0.5f, n});
        g.vertices.push_back({c + u * 0.5f - v * 0.5f, n});
        g.vertices.push_back({c + u * 0.5f + v * 0.5f, n});
        g.vertices.push_back({c - u * 0.5f + v * 0.5f, n});
        // Wind counter-clockwise seen from outside.
        if (glm::dot(glm::cross(u, v), n) > 0)
            g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            g.indices.insert(g.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    return g;
}

// A sphere of radius r whose upper half is raised by `lift` and lower half lowered by it.
static Geometry make_stretched_sphere(float r, float lift, int rings, int segments) {
    // The last column repeats the first at angle 2π, so there are (rings + 1) × (segments + 1)
    // vertices; the index loop can then step to a + 1 without wrapping round.
    Geometry g;
    for (int i = 0; i <= rings; ++i) {
        float phi = static_cast<float>(M_PI) * static_cast<float>(i) / static_cast<float>(rings);
        float y = std::cos(phi), s = std::sin(phi);
        for (int j = 0; j <= segments; ++j) {
            float th = 2.0f * static_cast<float>(M_PI) * static_cast<float>(j) /
                       static_cast<float>(segments);
            Vec3 n(s * std::cos(th), y, s * std::sin(th));
            Vec3 p = n * r;
            // The normal stays that of the plain sphere. The band between the last raised ring and
            // the first lowered one stretches into the capsule's side: radius 0.5 and lift 0.5
            // give a height of 2 × (0.5 + 0.5) = 2.
            p.y += y >= 0 ? lift : -lift;
            g.vertices.push_back({p, n});
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            auto a = static_cast<uint32_t>(i * (segments + 1) + j);
            auto b = static_cast<uint32_t>(a + segments + 1);
            g.indices.insert(g.indices.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    return g;
}

Geometry make_sphere(int rings, int segments) {
    return make_stretched_sphere(0.5f, 0.0f, rings, segments);
}

Geometry make_capsule(int rings, int segments) {
    // `rings` counts one half only: 4 rings and 12 segments make 8 bands, 9 × 13 = 117 vertices
    // and 8 × 12 × 6 = 576 indices.
    return make_stretched_sphere(0.5f, 0.5f, rings * 2, segments);
}

Geometry make_cylinder(int segments) {
    Geometry g;
    for (int j = 0; j <= segments; ++j) {
        float th =
            2.0f * static_cast<float>(M_PI) * static_cast<float>(j) / static_cast<float>(segments);
        Vec3 n(std::cos(th), 0, std::sin(th));
        g.vertices.push_back({n * 0.5f + Vec3(0, -1, 0), n});
        g.vertices.push_back({n * 0.5f + Vec3(0, 1, 0), n});
    }
    for (int j = 0; j < segments; ++j) {
        auto a = static_cast<uint32_t>(j * 2);
        g.indices.insert(g.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // The caps repeat the rim's positions with vertical normals; sharing the side's vertices would
    // smear the lighting round the edge. The winding differs between the two caps because they
    // face opposite ways.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? 1.0f : -1.0f;
        Vec3 n(0, y, 0);
        const auto centre = static_cast<uint32_t>(g.vertices.size());
        g.vertices.push_back({Vec3(0, y, 0), n});
        for (int j = 0; j <= segments; ++j) {
            float th = 2.0f * static_cast<float>(M_PI) * static_cast<float>(j) /
                       static_cast<float>(segments);
            g.vertices.push_back({Vec3(std::cos(th) * 0.5f, y, std::sin(th) * 0.5f), n});
        }
        for (int j = 0; j < segments; ++j) {
            auto a = static_cast<uint32_t>(centre + 1 + j);
            if (cap)
                g.indices.insert(g.indices.end(), {centre, a + 1, a});
            else
                g.indices.insert(g.indices.end(), {centre, a, a + 1});
        }
    }
    return g;
}

// A grid rather than two triangles, so lighting and fog worked out per vertex stay right
// across a large ground.
Geometry make_plane() {
    Geometry g;
    // 16 cells a side make 17 × 17 = 289 vertices, each cell 10 / 16 = 0.625 wide.
    const int n = 16;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            g.vertices.push_back({{-5 + 10.0f * static_cast<float>(j) / n, 0,
                                   -5 + 10.0f * static_cast<float>(i) / n},
                                  {0, 1, 0}});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            auto a = static_cast<uint32_t>(i * (n + 1) + j), b = a + n + 1;
            g.indices.insert(g.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return g;
}

Geometry make_disc(int segments) {
    Geometry g;
    Vec3 n(0, 1, 0);
    g.vertices.push_back({{0, 0, 0}, n});
    for (int j = 0; j <= segments; ++j) {
        float th =
            2.0f * static_cast<float>(M_PI) * static_cast<float>(j) / static_cast<float>(segments);
        g.vertices.push_back({{std::cos(th) * 0.5f, 0, std::sin(th) * 0.5f}, n});
    }
    for (int j = 0; j < segments; ++j) {
        auto a = static_cast<uint32_t>(1 + j);
        g.indices.insert(g.indices.end(), {0, a + 1, a});
    }
    return g;
}

GlMesh::GlMesh(const Geometry& g) : count_(static_cast<GLsizei>(g.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(Vertex)),
                 g.vertices.data(), GL_STATIC_DRAW);
    // The index buffer's binding is recorded in the vertex array, so it has to be bound while vao_
    // is, and must not be unbound before vao_ is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint32_t)), g.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    // Per-copy attributes: locations 2-5 the model matrix, 6-8 the normal matrix, 9 the colour,
    // 10 the unlit flag and the surface.
    glGenBuffers(1, &instance_vbo_);
    // Each attribute remembers the buffer bound when its pointer was set, so binding another one
    // here leaves locations 0 and 1 reading from vbo_.
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    auto attribute = [](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes four consecutive locations, one a column: column 2 is location 4,
    // 32 bytes into the model matrix.
    for (GLuint c = 0; c < 4; ++c)
        attribute(2 + c, 4, offsetof(MeshInstance, model) + c * sizeof(Vec4));
    attribute(6, 3, offsetof(MeshInstance, normal0));
    attribute(7, 3, offsetof(MeshInstance, normal1));
    attribute(8, 3, offsetof(MeshInstance, normal2));
    attribute(9, 4, offsetof(MeshInstance, colour));
    attribute(10, 2, offsetof(MeshInstance, unlit));
    glBindVertexArray(0);
}

// The source is left with zero names, so its destructor deletes nothing that now belongs to this
// mesh.
GlMesh::GlMesh(GlMesh&& o) noexcept
    : vao_(std::exchange(o.vao_, 0)), vbo_(std::exchange(o.vbo_, 0)),
      ebo_(std::exchange(o.ebo_, 0)), instance_vbo_(std::exchange(o.instance_vbo_, 0)),
      count_(std::exchange(o.count_, 0)) {}

GlMesh& GlMesh::operator=(GlMesh&& o) noexcept {
    if (this != &o) {
        release();
        vao_ = std::exchange(o.vao_, 0);
        vbo_ = std::exchange(o.vbo_, 0);
        ebo_ = std::exchange(o.ebo_, 0);
        instance_vbo_ = std::exchange(o.instance_vbo_, 0);
        count_ = std::exchange(o.count_, 0);
    }
    return *this;
}

GlMesh::~GlMesh() {
    release();
}

// Zeroing the names makes a repeated call harmless and leaves the object as empty as a
// default-constructed one.
void GlMesh::release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (instance_vbo_) glDeleteBuffers(1, &instance_vbo_);
    vao_ = vbo_ = ebo_ = instance_vbo_ = 0;
    count_ = 0;
}

// Draws one copy without filling the per-copy buffer, so it suits only shaders that read the
// per-vertex attributes, as the sky's does.
void GlMesh::draw() const {
    if (!count_) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

} // namespace veltrane::desktop

namespace veltrane::desktop {

// Replaces the whole buffer, so one mesh can be filled and drawn several times in a frame: draws
// already issued keep the data they were given. No vertex array needs to be bound for this.
void GlMesh::set_instances(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);
}

void GlMesh::draw_instances(size_t count) const {
    // `count` must not exceed the copies last uploaded. A mesh without indices, such as a default
    // or moved-from one, is skipped.
    if (!count_ || !count) return;
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
}

} // namespace veltrane::desktop
