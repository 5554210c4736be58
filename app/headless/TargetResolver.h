#pragma once
// Finding what a scenario names in the active scene.
//
//   "Canvas Of Panels/FailPanel"   a path from the scene root, inactive objects too
//   @Type.field  @Type.field[3]    the object a reference (or an element of a list of
//                                  references) of the first component of Type points at
//   @Type                          the object carrying the first component of Type
//   #Tag                           the first active object with that tag
//   then /Name, //Name, /[i]       a direct child, the first descendant, the child at index i
//
// "First" is hierarchy order, and a path takes the first match of the whole path, so a
// same-named sibling earlier in the scene does not hide a later one that has the child asked
// for. The first component of a Type is the first enabled one on an active object, or else
// the first of all; a class also matches the classes derived from it.
#include "engine/core/Scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

// What a lookup found. `absent`: the words are right but name nothing in this scene (now);
// otherwise a non-empty `problem` means the words themselves are wrong.
template <class T> struct Lookup {
    T* value = nullptr;
    bool absent = false;
    std::string problem;
    explicit operator bool() const { return value != nullptr; }
    static Lookup found(T* v) { return {v, false, {}}; }
    static Lookup missing(std::string why) { return {nullptr, true, std::move(why)}; }
    static Lookup wrong(std::string why) { return {nullptr, false, std::move(why)}; }
};

class TargetResolver {
public:
    // An empty resolver (no scene) finds nothing.
    explicit TargetResolver(const Scene* scene) : scene_(scene) {}

    Lookup<SceneObject> object(std::string_view target) const;
    // The component of class `type` (or derived) on the object TARGET; TARGET "-" is the first
    // such component in the scene.
    Lookup<Behaviour> component(std::string_view target, const TypeInfo& type) const;
    Lookup<Behaviour> first_component(const TypeInfo& type) const;

    static Behaviour* component_on(const SceneObject& object, const TypeInfo& type);
    // A class by name, with the message to give when there is none.
    static const TypeInfo* find_type(std::string_view name, std::string& problem);

    // One step down from an object (null: from the scene root).
    struct Step {
        enum class Kind { Child, Descendant, Index } kind;
        std::string name;
        size_t index = 0;
    };
    // "/A//B/[2]" into steps; false with `problem` set when a step is empty or malformed.
    static bool parse_steps(std::string_view text, std::vector<Step>& steps, std::string& problem);

private:
    Lookup<SceneObject> head(std::string_view target, std::string_view& rest) const;
    Lookup<SceneObject> walk(SceneObject* from, const std::vector<Step>& steps,
                             std::string_view target) const;
    SceneObject* match(SceneObject* at, const std::vector<Step>& steps, size_t k, size_t& deepest,
                       SceneObject*& deepest_at) const;

    const Scene* scene_;
};

} // namespace veltrane
