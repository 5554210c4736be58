/*
 * Maintains a tree in which each object owns its children and components, while the pointers to
 * parent and scene are plain back links. A change is first made in the tree, then the effective
 * active state is compared with the earlier one, and a difference is passed to Runtime as
 * activation or deactivation of the subtree. Outside a live scene only the object's own flag
 * changes. Lookups walk the same tree by name, index or type.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <algorithm>

#include <charconv>

namespace veltrane {

SceneObject::SceneObject(std::string object_name) : name(std::move(object_name)) {}

SceneObject::~SceneObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    // The explicit order matters: left to the implicit member destruction, components_ would go
    // before children_, because it is declared later.
    components_.clear();
}

bool SceneObject::is_live() const {
    return scene_ && scene_->is_live();
}

void SceneObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    if (!is_live()) return;
    // An object switched on under an inactive parent takes neither branch below and only keeps its
    // flag.
    bool parent_active = !parent_ || parent_->active_in_hierarchy_;
    if (active && parent_active)
        Runtime::activate_subtree(*this);
    else if (!active && active_in_hierarchy_)
        Runtime::deactivate_subtree(*this);
}

SceneObject* SceneObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::find_child(std::string_view child_name) const {
    for (const auto& c : children_)
        if (c->name == child_name) return c.get();
    return nullptr;
}

// Follows the first child that matches each segment and never backs up, so a later sibling of the
// same name is not tried. An empty path gives this object, and "A//B" equals "A/B".
SceneObject* SceneObject::find_path(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        if (part.size() > 2 && part.front() == '[' && part.back() == ']') {
            size_t index = 0;
            auto [p, ec] = std::from_chars(part.data() + 1, part.data() + part.size() - 1, index);
            // The number must fill the brackets: "[3]" picks child 3, "[3x]" gives null. "[]" is
            // too short for this branch and is looked up as a name.
            if (ec != std::errc() || p != part.data() + part.size() - 1) return nullptr;
            at = at->child(index);
        } else {
            at = at->find_child(part);
        }
    }
    return const_cast<SceneObject*>(at);
}

bool SceneObject::is_child_of(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

size_t SceneObject::sibling_index() const {
    // A free-standing object has no list to be in; falling back to its own children finds nothing,
    // so the result is 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

std::unique_ptr<SceneObject> SceneObject::detach_from_parent() {
    // Needs a parent or a scene; set_parent returns early when both are null. The object keeps its
    // scene_ here, and the caller must store the returned owner or the object is destroyed.
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    VELTRANE_EXPECTS(it != list.end(), "an object is missing from its parent's children");
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

void SceneObject::set_parent(SceneObject* new_parent, bool keep_world_pose) {
    // Refusing itself and its own descendants keeps the tree free of cycles.
    if (new_parent == parent_ || new_parent == this ||
        (new_parent && new_parent->is_child_of(*this)))
        return;
    if (!parent_ && !scene_) {
        // A free-standing object (a template root) cannot be moved this way.
        return;
    }
    // World values are computed through the parent chain, so they are read before the object
    // leaves its old parent.
    Vec3 world_pos = transform_.position();
    Quat world_rot = transform_.rotation();
    Vec3 world_scale = transform_.lossy_scale();
    bool was_active = active_in_hierarchy_;
    Scene* old_scene = scene_;
    std::unique_ptr<SceneObject> self = detach_from_parent();
    SceneObject* raw = self.get();
    if (new_parent) {
        parent_ = new_parent;
        new_parent->children_.push_back(std::move(self));
        Scene* scene = new_parent->scene_;
        raw->visit([scene](SceneObject& x) { x.scene_ = scene; });
    } else {
        VELTRANE_EXPECTS(old_scene, "an object made a root belongs to no scene");
        old_scene->roots_.push_back(std::move(self));
    }
    if (keep_world_pose) {
        transform_.set_position(world_pos);
        transform_.set_rotation(world_rot);
        // Local scale is world scale over parent scale: 2 under a parent of 4 becomes 0.5. The
        // lower bound avoids dividing by zero under a flattened parent.
        Vec3 parent_scale = new_parent ? new_parent->transform_.lossy_scale() : Vec3(1.0f);
        transform_.set_local_scale(world_scale / glm::max(parent_scale, Vec3(1e-6f)));
    }
    // A move between two active parents in a live scene leaves both states true, so neither call
    // below is made.
    bool now_active = active_self_ && (!parent_ || parent_->active_in_hierarchy_) && is_live();
    if (was_active && !now_active)
        Runtime::deactivate_subtree(*this);
    else if (!was_active && now_active)
        Runtime::activate_subtree(*this);
}

Behaviour* SceneObject::add_component(const TypeInfo& type) {
    // Types without a factory, such as abstract ones, yield null, so callers must check the
    // result.
    if (!type.create) return nullptr;
    return add_component(std::unique_ptr<Behaviour>(type.create()));
}

Behaviour* SceneObject::add_component(std::unique_ptr<Behaviour> component) {
    Behaviour* c = component.get();
    // The owner is set before Runtime hears of the component, because Behaviour::get_component
    // goes through object_.
    c->object_ = this;
    components_.push_back(std::move(component));
    if (active_in_hierarchy_) {
        Runtime::on_component_enabled(*c);
    }
    return c;
}

Behaviour* SceneObject::get_component(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->type().is_a(type)) return c.get();
    return nullptr;
}

std::string SceneObject::path() const {
    if (!parent_) return name;
    return parent_->path() + "/" + name;
}

} // namespace veltrane
