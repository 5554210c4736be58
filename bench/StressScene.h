#pragma once
// Pieces the stress-frame benchmarks build their templates from.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

#include <memory>

namespace veltrane::stress {

// A box collider of `size` on a new object under `parent`, built into `holder` (not live).
inline SceneObject* add_child_box(Scene& holder, SceneObject* parent, const char* name,
                                  Vec3 position, Vec3 size, NavArea area) {
    SceneObject* o = holder.add_root(std::make_unique<SceneObject>(name));
    o->set_parent(parent, false);
    o->transform().set_local_position(position);
    auto* b = o->add_component<BoxCollider>();
    b->size = size;
    b->nav_area = area;
    return o;
}

} // namespace veltrane::stress
