#pragma once
// Queries of the physics world. Colliders are seen as they stood at the last fixed step, or
// when they registered if that came later; `sync_transforms` brings every pose up to date.
#include "engine/core/Layers.h"
#include "engine/physics/RaycastHit.h"

#include <optional>
#include <vector>

namespace veltrane {

class Physics {
public:
    // The closest solid collider along the ray. Trigger volumes, the layer "Ignore Raycast",
    // wheels and colliders that contain `origin` are skipped. `direction` need not be unit length.
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance = 1e9f,
                                             LayerMask layer_mask = all_layers);
    // Every enabled collider (triggers included) that touches the sphere, once each.
    static std::vector<Ref<Collider>> overlap_sphere(Vec3 center, float radius,
                                                     LayerMask layer_mask = all_layers);

    static void sync_transforms();

    static Vec3 gravity();
    static void set_gravity(Vec3 g);
};

} // namespace veltrane
