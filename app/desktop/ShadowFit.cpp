#include "app/desktop/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace veltrane::desktop {

ShadowFit fit_sun_shadow(const Mat4& view, const Mat4& projection, Vec3 towards_sun,
                         int resolution) {
    ShadowFit fit;
    const Mat4 inverse = glm::inverse(projection * view);
    const Vec3 eye = Vec3(glm::inverse(view)[3]);
    // The view's corners on its near and far planes.
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        Vec4 p = inverse *
                 Vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        corners[static_cast<size_t>(i)] = Vec3(p) / p.w;
    }
    const Vec3 forward =
        glm::normalize(corners[4] + corners[5] + corners[6] + corners[7] - 4.0f * eye);
    const float near_depth = glm::dot(corners[0] - eye, forward);
    const float far_depth = glm::dot(corners[4] - eye, forward);
    // Which stretch of the view the map covers: a wide view from its near plane across the street;
    // a narrow one (the zoomed scope) around where its centre meets the ground, which is all it
    // shows large.
    const float tan_half = std::max(1e-3f, 1.0f / std::fabs(projection[1][1]));
    float from = near_depth;
    fit.reach = std::clamp(40.0f / tan_half, 40.0f, 400.0f);
    if (tan_half < 0.2f) {
        const float ground = std::clamp(eye.y / std::max(0.02f, -forward.y), 20.0f, 400.0f);
        from = std::max(near_depth, ground - 30.0f);
        fit.reach = ground + 15.0f;
    }
    fit.reach = std::min(fit.reach, far_depth);
    from = std::min(from, fit.reach);
    auto at_depth = [&](int i, float depth) {
        const Vec3 a = corners[static_cast<size_t>(i)], b = corners[static_cast<size_t>(i + 4)];
        const float k =
            far_depth > near_depth ? (depth - near_depth) / (far_depth - near_depth) : 0.0f;
        return glm::mix(a, b, k);
    };
    std::array<Vec3, 8> slice;
    for (int i = 0; i < 4; ++i) {
        slice[static_cast<size_t>(i)] = at_depth(i, from);
        slice[static_cast<size_t>(i + 4)] = at_depth(i, fit.reach);
    }
    // Only the layer where people and streets are takes shadows: a view looking down on a street
    // then gets a map the size of the street, not of the sky above it. The slice's corners and
    // where its twelve edges cross the layer's planes bound what is left.
    const float low = -3.0f, high = std::max(30.0f, eye.y + 5.0f);
    const int edges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                              {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    std::vector<Vec3> points;
    for (const auto& e : edges) {
        const Vec3 a = slice[static_cast<size_t>(e[0])], b = slice[static_cast<size_t>(e[1])];
        float t0 = 0, t1 = 1;
        const float dy = b.y - a.y;
        if (std::fabs(dy) < 1e-5f) {
            if (a.y < low || a.y > high) continue;
        } else {
            const float ta = (low - a.y) / dy, tb = (high - a.y) / dy;
            t0 = std::max(t0, std::min(ta, tb));
            t1 = std::min(t1, std::max(ta, tb));
            if (t0 > t1) continue;
        }
        points.push_back(glm::mix(a, b, t0));
        points.push_back(glm::mix(a, b, t1));
    }
    if (points.size() < 3) points.assign(slice.begin(), slice.end());

    const Vec3 up = std::fabs(towards_sun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 light = glm::lookAtRH(Vec3(0.0f), -towards_sun, up);
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vec3& c : points) {
        Vec3 p = Vec3(light * Vec4(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A square box, its sides on whole texels.
    // Its size in steps of a tenth, so a scope's sway leaves the box, and the map, unchanged.
    const float size = std::pow(
        1.1f, std::ceil(std::log(std::max(1.0f, std::max(hi.x - lo.x, hi.y - lo.y) * 1.02f)) /
                        std::log(1.1f)));
    fit.texel = size / static_cast<float>(std::max(1, resolution));
    Vec2 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    Vec2 min_corner = glm::floor((centre - Vec2(size * 0.5f)) / fit.texel) * fit.texel;
    // Casters between the sun and the view (a tower's shadow across the street) lie towards +z.
    const float near_plane = -hi.z - 200.0f, far_plane = -lo.z + 5.0f;
    const Mat4 box = glm::orthoRH_NO(min_corner.x, min_corner.x + size, min_corner.y,
                                     min_corner.y + size, near_plane, far_plane);
    fit.view_projection = box * light;
    return fit;
}

} // namespace veltrane::desktop
