/*
 * Computes where interface elements lie on the screen and which one a pointer hits. A frame is
 * passed down the hierarchy from the outermost canvas, each child's frame being built from its
 * parent's. Elements are gathered into groups by sorting canvas, the groups are sorted and
 * flattened back to front, and the hit test walks that list from the end. Nothing is cached
 * between calls.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace veltrane {
namespace {

// An element's own rectangle in its parent's layout units, and the map from those units to the
// reference screen (scales about each pivot, accumulated down the hierarchy).
struct Frame {
    Rect local;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};

    Rect screen_rect() const {
        const Vec2 a = offset + scale * Vec2{local.x, local.y};
        const Vec2 b = offset + scale * Vec2{local.x + local.width, local.y + local.height};
        // A negative scale swaps the corners, so they are put in order again to keep width and
        // height from going negative.
        const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

Frame screen_frame() {
    const Vec2 size = ui::Screen::size();
    return Frame{{0, 0, size.x, size.y}};
}

// Scaling about the pivot maps p to pivot * (1 - s) + s * p, and the parent's map is applied on
// top. With an unscaled parent at offset 0, a pivot point at 100 and s = 0.5, the offset is 50 and
// the scale 0.5, so the pivot stays at 50 + 0.5 * 100 = 100.
Frame child_frame(const Frame& parent, const SceneObject& child) {
    const auto* layout = child.get_component<RectLayout>();
    Frame f;
    f.local = layout ? layout->rect_in(parent.local) : parent.local;
    const Vec2 pivot = layout ? layout->pivot : Vec2{0.5f, 0.5f};
    const Vec2 pivot_point =
        Vec2{f.local.x, f.local.y} + Vec2{f.local.width, f.local.height} * pivot;
    const Vec3 s3 = child.transform().local_scale();
    const Vec2 s{s3.x, s3.y};
    f.offset = parent.offset + parent.scale * pivot_point * (Vec2{1, 1} - s);
    f.scale = parent.scale * s;
    return f;
}

std::optional<Frame> frame_of(const SceneObject& o) {
    const SceneObject* parent = o.parent();
    std::optional<Frame> parent_frame = parent ? frame_of(*parent) : std::nullopt;
    // A canvas nested under another is laid out like an ordinary child; only one with no framed
    // ancestor gets the whole screen.
    if (parent_frame) return child_frame(*parent_frame, o);
    // The outermost canvas covers the screen whatever its own layout says.
    if (o.get_component<Canvas>()) return screen_frame();
    return std::nullopt;
}

bool accepts_pointer(const SceneObject& o) {
    bool has_graphic = false;
    for (const auto& c : o.components()) {
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            has_graphic = true;
            if (g->enabled() && g->raycast_target) return true;
        }
    }
    // An object whose graphics are all switched off or not raycast targets catches nothing, even
    // if it also has a selectable or pointer events.
    if (has_graphic) return false;
    auto* s = o.get_component<Selectable>();
    auto* p = o.get_component<PointerEvents>();
    return (s && s->enabled()) || (p && p->enabled());
}

struct Group {
    int sorting_order;
    const Canvas* canvas;
    std::vector<UiElement> items;
};

void collect(SceneObject& o, const Frame& frame, size_t group, std::vector<Group>& groups,
             bool is_root) {
    if (!o.active_in_hierarchy()) return;
    if (!is_root) {
        if (const auto* canvas = o.get_component<Canvas>()) {
            if (!canvas->enabled()) return;
            if (canvas->override_sorting) {
                groups.push_back({canvas->sorting_order, canvas, {}});
                // The group is passed on as an index because push_back may move the vector's
                // contents, which would leave a reference dangling.
                group = groups.size() - 1;
            }
        }
    }
    // The parent goes in before its children, so within a group children are drawn over it.
    groups[group].items.push_back({&o, groups[group].canvas, frame.screen_rect()});
    for (size_t i = 0; i < o.child_count(); ++i) {
        SceneObject& child = *o.child(i);
        collect(child, child_frame(frame, child), group, groups, false);
    }
}

} // namespace

std::optional<Rect> UiTree::rect_of(const SceneObject& object) {
    auto f = frame_of(object);
    if (!f) return std::nullopt;
    return f->screen_rect();
}

std::vector<UiElement> UiTree::elements() {
    std::vector<Group> groups;
    Scene* scene = Runtime::active_scene();
    if (!scene) return {};
    scene->visit([&](SceneObject& o) {
        if (!o.active_in_hierarchy()) return false;
        const auto* canvas = o.get_component<Canvas>();
        if (!canvas) return true;
        if (canvas->enabled()) {
            groups.push_back({canvas->sorting_order, canvas, {}});
            collect(o, screen_frame(), groups.size() - 1, groups, true);
        }
        return false; // the canvas's subtree is collected above
    });
    // The stable sort keeps groups of equal order as they were found, so a nested canvas with the
    // same order as its enclosing one stays in front of it.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.sorting_order < b.sorting_order;
    });
    std::vector<UiElement> out;
    for (Group& g : groups)
        out.insert(out.end(), g.items.begin(), g.items.end());
    return out;
}

SceneObject* UiTree::receiver_of(SceneObject& element) {
    for (SceneObject* o = &element; o; o = o->parent()) {
        auto* s = o->get_component<Selectable>();
        auto* p = o->get_component<PointerEvents>();
        if ((s && s->enabled()) || (p && p->enabled())) return o;
    }
    return nullptr;
}

UiHit UiTree::hit_test(Vec2 point) {
    const std::vector<UiElement> all = elements();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const Rect& r = it->rect;
        // A rectangle scaled to nothing catches nothing, not even its own corner.
        if (r.width <= 0 || r.height <= 0 || !r.contains(point)) continue;
        // An element that does not accept the pointer lets it through to those behind. The first
        // that accepts ends the search, even if no receiver is found for it.
        if (!accepts_pointer(*it->object)) continue;
        return {it->object, receiver_of(*it->object)};
    }
    return {};
}

} // namespace veltrane
