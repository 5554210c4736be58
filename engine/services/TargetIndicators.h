#pragma once
// The target-indicator kit: markers for tracked objects, drawn by the window over the main
// camera's view. A target in view gets a marker at its screen point; one outside the view (or
// behind the camera) gets an arrow on the screen's edge pointing toward it. Only targets that
// exist and are active get a marker, and only while tracking is on.
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace veltrane {

class SceneObject;

struct TargetMarker {
    Ref<SceneObject> target;
    Vec2 position; // pixels, origin bottom left
    bool on_screen = true;
    float angle = 0;    // degrees of the edge arrow, counter-clockwise from pointing right
    float distance = 0; // metres from the camera
};

class TargetIndicators {
public:
    // Pixels kept between an edge arrow and the screen's border.
    static constexpr float edge_margin = 40;

    static void add_target(SceneObject* target);
    static void remove_target(SceneObject* target);
    static void clear_targets();
    static std::vector<Ref<SceneObject>> targets(); // those that still exist

    static void begin_tracking();
    static void stop_tracking();
    static bool tracking();

    // Computed now from the main camera; empty when not tracking or without a main camera.
    static std::vector<TargetMarker> markers();
    static void reset();
};

} // namespace veltrane
