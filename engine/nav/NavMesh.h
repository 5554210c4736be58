#pragma once
// Queries of the current navigation mesh (the one of the last enabled NavMeshSurface).
#include "engine/math/Math.h"

#include <optional>

namespace veltrane {

class NavMesh {
public:
    static bool available();
    // The nearest point of the mesh within `max_distance` of `position`.
    static std::optional<Vec3> sample_position(Vec3 position, float max_distance);
    // The length of the shortest path between two points, if one exists.
    static std::optional<float> path_length(Vec3 from, Vec3 to);
};

} // namespace veltrane
