/*
 * Answers one-off questions about the current navigation mesh without touching the crowd of
 * agents. Both queries fetch the mesh data anew on each call and return empty when there is none,
 * so callers need not ask available() first.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/detail/NavWorld.h"

namespace veltrane {

bool NavMesh::available() {
    return NavAgents::get().current() != nullptr;
}

std::optional<Vec3> NavMesh::sample_position(Vec3 position, float max_distance) {
    detail::NavData* d = NavAgents::get().current();
    // Negated so that NaN is rejected along with zero and negative distances.
    if (!d || !(max_distance > 0)) return std::nullopt;
    const float ext[3] = {max_distance, max_distance, max_distance};
    dtPolyRef ref = 0;
    Vec3 nearest;
    if (dtStatusFailed(d->query->findNearestPoly(&position.x, ext, &d->filter, &ref, &nearest.x)) ||
        !ref)
        return std::nullopt;
    // The search covers a box, whose corners lie beyond max_distance: with 1, a point offset by
    // (0.9, 0.9, 0) is found but lies 1.27 away.
    if (glm::distance(nearest, position) > max_distance) return std::nullopt;
    return nearest;
}

std::optional<float> NavMesh::path_length(Vec3 from, Vec3 to) {
    detail::NavData* d = NavAgents::get().current();
    if (!d) return std::nullopt;
    const float ext[3] = {2, 4, 2};
    dtPolyRef a = 0, b = 0;
    Vec3 pa, pb;
    d->query->findNearestPoly(&from.x, ext, &d->filter, &a, &pa.x);
    d->query->findNearestPoly(&to.x, ext, &d->filter, &b, &pb.x);
    if (!a || !b) return std::nullopt;
    dtPolyRef path[512];
    int n = 0;
    // Detour also succeeds with a partial path towards b, so the last polygon has to be compared
    // to know that b is reached.
    if (dtStatusFailed(d->query->findPath(a, b, &pa.x, &pb.x, &d->filter, path, &n, 512)) ||
        n == 0 || path[n - 1] != b)
        return std::nullopt;
    float straight[3 * 256];
    int ns = 0;
    d->query->findStraightPath(&pa.x, &pb.x, path, n, straight, nullptr, nullptr, &ns, 256);
    float len = 0;
    for (int i = 1; i < ns; ++i)
        len += dtVdist(&straight[3 * (i - 1)], &straight[3 * i]);
    return len;
}

} // namespace veltrane
