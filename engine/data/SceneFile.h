#pragma once
// Reading scene and template files. Both are JSON, edited by hand.
//
// A scene file is {"objects": [object, ...]}, the scene's root objects in order, or a scene built
// on another, {"base": "<scene name>", "overrides": {"<path from the scene root>": change, ...}}:
// the base scene's objects with the changes (as those of a placed template, below), up to four
// scenes deep. A template file is one object. An object is either written out:
//
//   {"name": "Enemy",                      required, not empty, no '/'
//    "tag": "Criminal",                    default "Untagged"
//    "layer": "Character",                 a name of the layer table, default "Default"
//    "active": true,                       default true
//    "transform": {"position": [x, y, z], "rotation": [x, y, z] (Euler degrees),
//                  "scale": [x, y, z]},    local values; each key optional
//    "components": [{"type": "Probe", "enabled": false, "counter": 3, ...}, ...],
//    "children": [object, ...]}
//
// or a placed copy of a template:
//
//   {"template": "characters/civilian",   file templates/characters/civilian.json
//    "name": ..., "tag": ..., "layer": ..., "active": ..., "transform": {...},
//    "overrides": {"<path>": change, ...}}
//
// The copy keeps the template's names (no "(Clone)"); the keys beside "template" change its
// root after the overrides. Override paths lead from the copy's root: "" (or ".") is the root,
// "Head", "Body/Arm", "[2]" a child by index. Every path is found in the untouched copy before
// any change is made, so renaming one object does not break another path. A change holds:
//
//   "name", "tag", "layer", "active"      as in an object
//   "transform": {...}                    only the keys given change
//   "components": {"Probe": {"enabled": false, "counter": 4}, ...}
//                                         fields of the first component of that class (or of a
//                                         class derived from it) on that object
//   "add_components": [component, ...]    appended
//   "add_children": [object, ...]         appended
//
// Component fields go by their reflected names; every field is optional and keeps its default.
// A palette (a list of named colours) may also be {"part": colour, ...}: it sets the parts it
// names and keeps the others.
// A reference (a Ref field) is written as a path or null. In a template file a path leads from
// the file's root object ("" or "." is the root itself, "Head", "Body/Hand"); a leading '/'
// starts above it, so "/Enemy/Head" names the root "Enemy" first. In a scene file every path
// leads from the scene root ("Canvas Of Panels/FailPanel", with or without a leading '/').
// "[i]" picks a child (or in a scene a root) by index. A reference to a component goes to the
// first component of that class on the object found. Paths inside the fields of overrides and
// added objects also lead from the file's root, like every other path of the file. References
// are resolved once the whole file is built. A template field names a template.
//
// Reading stops at the first problem with one message "<file>: <JSON pointer>: <problem>",
// for example `scenes/MyLevels.json: /objects/3/components/0/type: unknown component type
// "GameStatt"`. A key written twice in one object is a problem too. Nothing read from a refused
// file is used.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace veltrane {

// Builds the root objects of a scene file into `into`, not live. `file_label` is the file's
// path inside the content folder ("scenes/Splash.json"), used in messages. False with `error`
// set on the first problem; `into` may then hold part of the file and must be thrown away.
// Templates placed in the file come from the TemplateLibrary. Logs nothing.
bool read_scene_json(std::string_view json_text, std::string_view file_label, Scene& into,
                     std::string& error);

// A template file's object tree, never live (its scene() is null); null with `error` set.
// Logs nothing.
std::unique_ptr<SceneObject> read_template_json(std::string_view json_text,
                                                std::string_view file_label, std::string& error);

// A template or developer scene name: parts joined by '/', each of letters, digits, spaces and
// "_-.()", none empty, "." or "..". Names never lead outside their folder.
bool is_valid_content_name(std::string_view name);

} // namespace veltrane
