#pragma once
// Templates (prefabs) by name: "characters/civilian" is the file
// templates/characters/civilian.json of the content folder. Each is read on first use and kept
// for the life of the process, never live (scene() is null); Runtime::instantiate copies them.
// A template that cannot be read stays refused with its message until clear().
#include "engine/core/SceneObject.h"

#include <string>
#include <string_view>

namespace veltrane {

class TemplateLibrary {
public:
    // The template, or null with its message written to the log. The pointer stays valid until
    // clear().
    static const SceneObject* get(std::string_view name);
    // The same without logging; `error` holds the whole message on failure.
    static const SceneObject* get(std::string_view name, std::string& error);

    // Reads a template from text and keeps it under `name`, replacing a template of that name;
    // its messages name the file templates/<name>.json. Null with `error` set (nothing is kept).
    static const SceneObject* add_from_text(std::string_view name, std::string_view json_text,
                                            std::string& error);

    // Forgets every template. Objects copied from them stay, but template fields that still
    // name a forgotten template dangle: tests call this between cases, with no scene loaded.
    static void clear();

    // For the reader: the template, loading it if needed. `problem` is what went wrong here
    // (unknown name, a template that includes itself); `inner_error` the whole message when
    // the template's own file is damaged.
    static const SceneObject* load_for_reader(std::string_view name, std::string& problem,
                                              std::string& inner_error);
};

} // namespace veltrane
