/*
 * Keeps the ordered roots of a scene, stamps the scene on each added subtree, and resolves paths
 * by choosing a root and letting it walk the rest.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace veltrane {

Scene::~Scene() {
    roots_.clear();
}

SceneObject* Scene::add_root(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    raw->parent_ = nullptr;
    roots_.push_back(std::move(object));
    raw->visit([this](SceneObject& o) { o.scene_ = this; });
    // Runs last, when the object is stored and its whole subtree already knows its scene.
    if (live_ && raw->active_self()) Runtime::activate_subtree(*raw);
    return raw;
}

SceneObject* Scene::find_path(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots_) {
        if (root->name != first) continue;
        // Roots may share a name, so a failed match tries the next one.
        if (SceneObject* found = root->find_path(rest)) return found;
    }
    return nullptr;
}

} // namespace veltrane
