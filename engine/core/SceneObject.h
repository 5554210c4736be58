#pragma once
// A scene object: name, tag, layer, active flag, a transform, ordered children and ordered
// components. It owns its children and components; everything else refers to it by Ref.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class Scene;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "GameObject");
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Null for templates and for objects not yet placed in a scene.
    Scene* scene() const { return scene_; }
    bool is_live() const;

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    SceneObject* parent() const { return parent_; }
    size_t child_count() const { return children_.size(); }
    SceneObject* child(size_t index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // A direct child by name, active or not.
    SceneObject* find_child(std::string_view child_name) const;
    // Children by names joined with '/', active or not ("A/B"); a segment "[3]" picks by index.
    SceneObject* find_path(std::string_view path) const;
    bool is_child_of(const SceneObject& ancestor) const;
    // Moves this object under `new_parent` (null: to the scene root), keeping its world pose or
    // keeping its local values.
    void set_parent(SceneObject* new_parent, bool keep_world_pose = true);
    size_t sibling_index() const;

    // Components in order. Adding one to a live object runs awake and on_enable at once; start
    // comes before its first update.
    template <class T> T* add_component();
    Behaviour* add_component(const TypeInfo& type);
    Behaviour* add_component(std::unique_ptr<Behaviour> component);
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    template <class T> T* get_component() const;
    template <class T> std::vector<T*> get_components() const;
    template <class T> T* get_component_in_parent() const;
    template <class T> T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    Behaviour* get_component(const TypeInfo& type) const;

    // The path from the root of its hierarchy ("Canvas/Panel/Button").
    std::string path() const;

    // Walks this object and its descendants depth first, parents before children.
    template <class F> void visit(F&& f);

private:
    friend class Runtime;
    friend class Scene;

    void set_active_in_hierarchy(bool active);
    std::unique_ptr<SceneObject> detach_from_parent();

    Transform transform_{*this};
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false; // true only for live objects
    bool destroy_queued_ = false;
};

template <class T> T* SceneObject::add_component() {
    return static_cast<T*>(add_component(std::unique_ptr<Behaviour>(new T())));
}

template <class T> T* SceneObject::get_component() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* SceneObject::get_component_in_parent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->get_component<T>()) return t;
    return nullptr;
}

template <class T> T* SceneObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_ && scene_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (const auto& c : children_) {
        if (!include_inactive && !c->active_self_) continue;
        if (T* t = c->get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    const_cast<SceneObject*>(this)->visit([&](SceneObject& o) {
        if (!include_inactive && !o.active_self_) return false;
        for (const auto& c : o.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return true;
    });
    return out;
}

// `f` returns false to skip an object's children (or returns nothing to walk everything).
template <class F> void SceneObject::visit(F&& f) {
    if constexpr (std::is_void_v<decltype(f(*this))>) {
        f(*this);
    } else {
        if (!f(*this)) return;
    }
    // Index loop: the walk may add children.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->visit(f);
}

template <class T> T* Behaviour::get_component() const {
    return object_->get_component<T>();
}

} // namespace veltrane
