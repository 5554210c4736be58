/*
 * Picks the main camera and converts points between world, viewport and screen space. Enabling and
 * disabling maintain a shared list of live cameras, which main() searches first. World and screen
 * points meet in viewport space: the pixel rectangle links it to the screen, and a half extent
 * taken from the field of view and aspect links it to the world. The transform is read at each
 * call, so a moved camera needs no refresh.
 */
#include "engine/render/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Display.h"
#include "engine/render/CullingMaskField.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace veltrane {

VELTRANE_ENUM_NAMES(ClearFlags, "Skybox", "SolidColor", "Depth", "Nothing")

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("field_of_view", &Camera::field_of_view)
        .field("near_clip_plane", &Camera::near_clip_plane)
        .field("far_clip_plane", &Camera::far_clip_plane)
        .field("rect", &Camera::rect)
        .field("depth", &Camera::depth)
        .field("clear_flags", &Camera::clear_flags)
        .field("background_color", &Camera::background_color)
        .field("culling_mask", &Camera::culling_mask);
}

VELTRANE_REGISTER(Camera)

namespace {

// Enabled cameras on active objects: the main camera is asked for every frame, and a scene
// has few cameras but many objects.
std::vector<Ref<Camera>>& live_cameras() {
    static std::vector<Ref<Camera>> list;
    return list;
}

} // namespace

void Camera::on_enable() {
    // Drops references whose camera is gone, so dead entries do not pile up in the list.
    std::erase_if(live_cameras(), [](const Ref<Camera>& r) { return !r; });
    live_cameras().emplace_back(this);
}

void Camera::on_disable() {
    std::erase_if(live_cameras(), [this](const Ref<Camera>& r) { return !r || r.get() == this; });
}

Camera* Camera::main() {
    Camera* found = nullptr;
    int candidates = 0;
    for (const Ref<Camera>& r : live_cameras()) {
        Camera* c = r.get();
        // The list is not split by scene, so cameras outside the active scene are passed over
        // here.
        if (c && c->tag() == "MainCamera" && c->object().scene() == Runtime::active_scene()) {
            found = c;
            ++candidates;
        }
    }
    // The list is in order of enabling, not of hierarchy, so it can settle the answer only when
    // there is at most one candidate.
    if (candidates <= 1) return found;
    // Several: the first in hierarchy order.
    for (SceneObject* o : Runtime::find_all_with_tag("MainCamera"))
        for (Camera* c : o->get_components<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::all_cameras() {
    std::vector<Camera*> out;
    if (Scene* s = Runtime::active_scene()) {
        s->visit([&](SceneObject& o) {
            if (!o.active_in_hierarchy()) return false;
            for (Camera* c : o.get_components<Camera>())
                if (c->enabled()) out.push_back(c);
            return true;
        });
    }
    // The sort must be stable, so that cameras of equal depth keep the order of the visit.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixel_rect() const {
    const float w = float(Display::width()), h = float(Display::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixel_rect();
    // An empty rectangle counts as square, which avoids a division by zero and keeps the half
    // extent usable as a divisor.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

namespace {

// Half extents of the view at distance 1 in front of the camera.
Vec2 half_extent(const Camera& c) {
    // At 0 degrees the extent would be zero and world_to_viewport_point would divide by it;
    // towards 180 the tangent grows without bound. At 60 degrees y is tan 30, about 0.577.
    const float fov = std::clamp(c.field_of_view, 0.01f, 179.0f);
    const float y = std::tan(glm::radians(fov) * 0.5f);
    return {y * c.aspect(), y};
}

} // namespace

Mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    // The inverse of the camera's pose: the translation applies first, then the inverse rotation.
    // The object's scale takes no part.
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Mat4(1), -t.position());
}

Mat4 Camera::projection_matrix() const {
    const float fov = std::clamp(field_of_view, 0.01f, 179.0f);
    const float near = std::max(near_clip_plane, 1e-4f);
    // Equal planes would make the projection divide by zero, so far is kept just beyond near: with
    // near 0.3, a far of 0.1 becomes 0.3003.
    const float far = std::max(far_clip_plane, near * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), near, far);
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
    const Transform& t = transform();
    const Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const Vec2 half = half_extent(*this);
    // Dividing by the depth projects; a point exactly in the camera's plane maps to the centre.
    const float z = local.z;
    const float d = std::fabs(z) > 1e-6f ? z : 1e-6f;
    // Behind the camera d is negative and mirrors x and y about the centre, so values within 0..1
    // do not by themselves mean the point is in front; z has to be checked too.
    return {0.5f + 0.5f * local.x / (d * half.x), 0.5f + 0.5f * local.y / (d * half.y), z};
}

Vec3 Camera::viewport_to_screen_point(Vec3 v) const {
    Rect r = pixel_rect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screen_to_viewport_point(Vec3 s) const {
    Rect r = pixel_rect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0, r.height != 0 ? (s.y - r.y) / r.height : 0,
            s.z};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
    return viewport_to_screen_point(world_to_viewport_point(world));
}

Vec3 Camera::viewport_to_world_point(Vec3 v) const {
    const Vec2 half = half_extent(*this);
    // Undoes world_to_viewport_point: 0..1 becomes -1..1, then widens with distance. An x of 0.75
    // at z 2 gives 0.5 * half.x * 2, which is half.x to the right of the axis.
    const Vec3 local{(v.x * 2 - 1) * half.x * v.z, (v.y * 2 - 1) * half.y * v.z, v.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::screen_to_world_point(Vec3 screen) const {
    return viewport_to_world_point(screen_to_viewport_point(screen));
}

Ray Camera::viewport_point_to_ray(Vec2 v) const {
    const Vec2 half = half_extent(*this);
    const Vec3 local{(v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y, 1};
    const Transform& t = transform();
    const float near = std::max(near_clip_plane, 0.0f);
    // local has a z of 1, so scaling it by near puts the origin on the near plane even off centre,
    // where local is longer than 1. Only the direction is normalised.
    return {t.position() + t.rotation() * (local * near), glm::normalize(t.rotation() * local)};
}

Ray Camera::screen_point_to_ray(Vec2 screen) const {
    Vec3 v = screen_to_viewport_point({screen, 0});
    return viewport_point_to_ray({v.x, v.y});
}

} // namespace veltrane
