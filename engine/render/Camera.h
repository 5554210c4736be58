#pragma once
// A perspective camera: what the window draws and what screen points mean in the world.
// Screen points are pixels of the display (Display) with the origin at the bottom left; viewport
// points are 0..1 over the camera's own rectangle. A rectangle reaching past the screen keeps
// its full projection (the window clips it), it is not squeezed to fit.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/render/CullingMask.h"
#include "engine/render/Ray.h"

#include <vector>

namespace veltrane {

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
    VELTRANE_COMPONENT(Camera, Behaviour)
public:
    float field_of_view = 60; // vertical, degrees
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000;
    Rect rect{0, 0, 1, 1}; // normalised viewport on the screen
    float depth = 0;       // cameras draw in rising depth
    ClearFlags clear_flags = ClearFlags::Skybox;
    Color background_color{0.19f, 0.3f, 0.47f, 1};
    CullingMask culling_mask;

    static void describe(TypeBuilder<Camera>& t);

    // The first enabled camera, on an active object tagged "MainCamera", in hierarchy order;
    // null when there is none. Valid until the end of the frame.
    static Camera* main();
    // Every enabled camera on an active object, in drawing order (depth, then hierarchy).
    static std::vector<Camera*> all_cameras();

    // The camera's rectangle in pixels, unclipped.
    Rect pixel_rect() const;
    float aspect() const;
    Mat4 view_matrix() const;       // world to camera space (x right, y up, z forward)
    Mat4 projection_matrix() const; // camera space to clip space, depth -1..1
    bool draws_layer(int layer) const { return culling_mask.contains(layer); }

    // z of the result is the distance in front of the camera along its forward axis (negative
    // behind it).
    Vec3 world_to_viewport_point(Vec3 world) const;
    Vec3 world_to_screen_point(Vec3 world) const;
    // The point at distance z in front of the camera that shows at (x, y).
    Vec3 viewport_to_world_point(Vec3 viewport) const;
    Vec3 screen_to_world_point(Vec3 screen) const;
    Vec3 screen_to_viewport_point(Vec3 screen) const;
    Vec3 viewport_to_screen_point(Vec3 viewport) const;

    // From the near plane through the point, away from the camera.
    Ray viewport_point_to_ray(Vec2 viewport) const;
    Ray screen_point_to_ray(Vec2 screen) const;

    void on_enable() override;
    void on_disable() override;
};

} // namespace veltrane
