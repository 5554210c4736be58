#pragma once
// A scene: an ordered list of root objects. The runtime keeps one active scene live; a scene
// being loaded in the background is built but not yet live.
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class Scene {
public:
    Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; } // -1 for developer scenes
    bool is_live() const { return live_; }

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // Takes a new root; on a live scene the object becomes live (awake, on_enable) at once.
    SceneObject* add_root(std::unique_ptr<SceneObject> object);

    // An object by a path from the scene root ("Canvas Of Panels/FailPanel"), active or not;
    // the first match in hierarchy order.
    SceneObject* find_path(std::string_view path) const;

    // Depth first over every object, parents before children.
    template <class F> void visit(F&& f) const {
        for (size_t i = 0; i < roots_.size(); ++i)
            roots_[i]->visit(f);
    }

private:
    friend class Runtime;
    friend class SceneObject;

    std::string name_;
    int build_index_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace veltrane
