/*
 * Turns the JSON text of a scene or template file into SceneObject trees. The read functions parse
 * the text and give it to a FileReader, which adds each written-out object to a holder scene
 * before reading its components and children. A base scene is read by a second reader into the
 * same holder, and placed templates are cloned from the TemplateLibrary. References wait as fixups
 * in the read context while the tree grows and are resolved at the end, when their targets exist.
 * The first problem stops the reading and travels up as a false return, its text kept in the
 * reader.
 */
#include "engine/data/SceneFile.h"

#include "engine/core/FieldOps.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>
#include <vector>

namespace veltrane {

namespace {

using nlohmann::json;

std::string in_quotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string step(std::string_view key) {
    return pointer_step(key);
}

// The JSON pointer step of a list entry: "/objects" + step(3) + "/components" gives
// "/objects/3/components".
std::string step(size_t index) {
    return "/" + std::to_string(index);
}

std::string describe(const json& j) {
    return describe_json(j);
}

// "[3]" as an index.
bool parse_index(std::string_view part, size_t& index) {
    // At least one digit must stand between the brackets, and the digits must reach up to the
    // closing one: "[]", "[-1]", "[3x]" and a number too big for size_t all fail. `index` means
    // something only when this returns true.
    if (part.size() < 3 || part.front() != '[' || part.back() != ']') return false;
    auto [p, ec] = std::from_chars(part.data() + 1, part.data() + part.size() - 1, index);
    return ec == std::errc() && p == part.data() + part.size() - 1;
}

// Cuts at the first slash: "Body/Arm/Hand" gives "Body" and "Arm/Hand", while "Body" gives "Body"
// and an empty rest. Both results are views into `path` and live no longer than its text.
std::pair<std::string_view, std::string_view> split_first(std::string_view path) {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// The kind decides how find_reference() reads a path: from the single root object of a template,
// or from the list of roots of a scene.
enum class FileKind { Scene, Template };

// A scene built on a scene built on ... stops here; deeper chains are a mistake.
constexpr int max_scene_bases = 4;

// Reads one file into `holder`, a scene that is not live: objects are added as its roots and
// moved under their parents, which is the one way the core builds a tree that is not live.
class FileReader {
public:
    FileReader(FileKind kind, std::string_view label, Scene& holder)
        : kind_(kind), label_(label), holder_(holder) {
        // The callback holds `this`, so a reader has to stay where it was built. It lets field
        // readers that only see the context load a template, with the message of a damaged one
        // still landing in inner_error_.
        ctx_.load_template = [this](const std::string& name, std::string& problem) {
            return TemplateLibrary::load_for_reader(name, problem, inner_error_);
        };
    }

    // A file with "base" takes its own branch, where "objects" is an unknown key, so a scene
    // either lists its objects or changes those of another scene.
    bool read_scene(const json& doc) {
        if (!doc.is_object())
            return refuse("", "expected a scene as {\"objects\": [...]}, found " + describe(doc));
        // The base's own references were resolved by its own reader, before the overrides ran.
        // This call covers only those written in the overrides, which therefore see the names
        // after any renaming.
        if (doc.contains("base")) return read_based_scene(doc) && resolve_references();
        if (!check_keys(doc, "", {"objects"}, "a scene file has")) return false;
        auto objects = doc.find("objects");
        if (objects == doc.end()) return refuse("", "a scene file needs \"objects\"");
        if (!objects->is_array())
            return refuse("/objects", "expected a list of objects, found " + describe(*objects));
        for (size_t i = 0; i < objects->size(); ++i)
            if (!read_object((*objects)[i], step(i), nullptr, "/objects")) return false;
        // Resolving waits until every root is read, so the first object may refer to one that
        // comes later in the list.
        return resolve_references();
    }

    bool read_template(const json& doc) {
        return read_object(doc, "", nullptr, "") && resolve_references();
    }

    // Valid after a read has returned false. inner_error_ goes first because it already names the
    // file the problem is in, and refuse() may have noted the same failure with less detail.
    // Otherwise the parts are joined, as in "scenes/A.json: /objects/0/name: a name cannot be
    // empty"; a problem of the whole file has no pointer part.
    std::string message() const {
        if (!inner_error_.empty()) return inner_error_;
        std::string out = label_ + ": ";
        if (!ctx_.error.pointer.empty()) out += ctx_.error.pointer + ": ";
        return out + ctx_.error.problem;
    }

private:
    // {"base": "MyLevels", "overrides": {"<path from the scene root>": change, ...}}: the objects
    // of the base scene, changed as a placed template's are.
    bool read_based_scene(const json& doc) {
        if (!check_keys(doc, "", {"base", "overrides"}, "a scene built on another has"))
            return false;
        const json& base = doc.at("base");
        if (!base.is_string())
            return refuse("/base", "expected a scene name, found " + describe(base));
        // The label is empty for a name that may not be a file name, so it has to be tested before
        // it is joined to the content folder.
        const std::string base_label = scene_file_label(base.get<std::string>());
        if (base_label.empty())
            return refuse("/base",
                          "scene name " + in_quotes(base.get<std::string>()) + " is not allowed");
        // Catches only a scene that names itself. Two scenes that name each other are ended by the
        // depth limit below.
        if (base_label == label_) return refuse("/base", "a scene cannot be built on itself");
        // The file asked for has depth 0 and its bases 1, 2 and 3. The reader at depth 3 refuses a
        // further base since 3 + 1 reaches the limit, so a chain holds at most four files.
        if (depth_ + 1 >= max_scene_bases)
            return refuse("/base", "scenes built on other scenes nest too deep");
        std::ifstream in(content_folder() / base_label, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        if (!in || in.bad())
            return refuse("/base", "no scene file " + in_quotes(base_label) + " can be read");
        json base_doc;
        // Parsing writes its message, with the base's label, straight into inner_error_, so no
        // refuse() is needed here.
        if (!parse_json_text(text.str(), base_label, base_doc, inner_error_, true)) return false;
        // Sharing holder_ puts the base's objects directly among this scene's roots, where the
        // overrides find them. The depth has to be set before read_scene(), which may go on to a
        // further base.
        FileReader base_reader(FileKind::Scene, base_label, holder_);
        base_reader.depth_ = depth_ + 1;
        if (!base_reader.read_scene(base_doc)) {
            inner_error_ = base_reader.message();
            return false;
        }
        auto overrides = doc.find("overrides");
        if (overrides == doc.end()) return true;
        return apply_overrides(*overrides, "/overrides", "scene " + in_quotes(base_label),
                               [this](std::string_view path) { return find_reference(path); });
    }

    // {"<path>": change, ...}: every path is found (by `find`) before anything changes, so a
    // rename cannot hide another target. `where` names what the paths lead into.
    template <class Find>
    bool apply_overrides(const json& overrides, const std::string& optr, const std::string& where,
                         Find find) {
        if (!overrides.is_object())
            return refuse(optr, "expected overrides as {\"path\": {...}, ...}, found " +
                                    describe(overrides));
        struct Target {
            SceneObject* object;
            const json* change;
            std::string ptr;
        };
        // The pointers stay good while the changes run: a change renames, sets or adds, but
        // removes no object, and the JSON is not touched.
        std::vector<Target> targets;
        // nlohmann::json keeps object keys sorted, so changes run in key order and not in the
        // order of the file. If "Head" and "[0]" lead to the same object, "Head" is applied first
        // and "[0]" wins where both set the same value.
        for (const auto& item : overrides.items()) {
            SceneObject* target = find(item.key());
            if (!target)
                return refuse(optr + step(item.key()),
                              "no object at path " + in_quotes(item.key()) + " in " + where);
            targets.push_back({target, &item.value(), optr + step(item.key())});
        }
        for (const Target& t : targets)
            if (!apply_change(*t.change, t.ptr, *t.object)) return false;
        return true;
    }

    // Returns false so that a caller can note the problem and leave in one statement. The read_...
    // helpers given ctx_ note their own problem there, which is why their failures are passed on
    // with a plain false.
    bool refuse(const std::string& pointer, std::string problem) {
        ctx_.error = {pointer, std::move(problem)};
        return false;
    }

    // `j` must already be known to be an object. `what` opens the list in the message, as in:
    // unknown key "foo" (a transform has position, rotation, scale). Component fields do not come
    // through here, because their allowed keys depend on the class.
    bool check_keys(const json& j, const std::string& ptr,
                    std::initializer_list<std::string_view> allowed, const char* what) {
        for (const auto& item : j.items()) {
            bool known = false;
            for (std::string_view a : allowed)
                known = known || item.key() == a;
            if (known) continue;
            std::string list;
            for (std::string_view a : allowed)
                list += (list.empty() ? "" : ", ") + std::string(a);
            return refuse(ptr + step(item.key()),
                          "unknown key " + in_quotes(item.key()) + " (" + what + " " + list + ")");
        }
        return true;
    }

    // The holder owns the object from add_root() on, so the raw pointer it returns is the one to
    // work with. Without a parent the object stays a root.
    SceneObject* place(std::unique_ptr<SceneObject> object, SceneObject* parent) {
        SceneObject* raw = holder_.add_root(std::move(object));
        if (parent) raw->set_parent(parent, false);
        return raw;
    }

    // `list_ptr` is the pointer of the list and `at` the step inside it, so "/objects" and "/3"
    // give "/objects/3". Both are empty for the root of a template file.
    bool read_object(const json& j, const std::string& at, SceneObject* parent,
                     const std::string& list_ptr) {
        std::string ptr = list_ptr + at;
        if (!j.is_object()) return refuse(ptr, "expected an object, found " + describe(j));
        if (j.contains("template")) return read_placed(j, ptr, parent);
        if (!check_keys(j, ptr,
                        {"name", "tag", "layer", "active", "transform", "components", "children"},
                        "an object has"))
            return false;
        std::string name;
        if (!read_name(j, ptr, name, true)) return false;
        // The object joins the tree before the rest is read, so a failure further down leaves a
        // half-built object in the holder. The caller has to throw the holder's content away.
        SceneObject* o = place(std::make_unique<SceneObject>(name), parent);
        if (!read_common(j, ptr, *o)) return false;
        if (auto comps = j.find("components"); comps != j.end()) {
            if (!comps->is_array())
                return refuse(ptr + "/components",
                              "expected a list of components, found " + describe(*comps));
            for (size_t i = 0; i < comps->size(); ++i)
                if (!read_component((*comps)[i], ptr + "/components" + step(i), *o)) return false;
        }
        if (auto children = j.find("children"); children != j.end()) {
            if (!children->is_array())
                return refuse(ptr + "/children",
                              "expected a list of objects, found " + describe(*children));
            for (size_t i = 0; i < children->size(); ++i)
                if (!read_object((*children)[i], step(i), o, ptr + "/children")) return false;
        }
        return true;
    }

    // The order is clone, overrides, then the keys beside "template". Those keys come last and
    // win: an override of "" that sets the name "A" next to "name": "B" gives "B".
    bool read_placed(const json& j, const std::string& ptr, SceneObject* parent) {
        if (!check_keys(j, ptr,
                        {"template", "name", "tag", "layer", "active", "transform", "overrides"},
                        "a placed template has"))
            return false;
        const json& name_value = j.at("template");
        if (!name_value.is_string())
            return refuse(ptr + "/template",
                          "expected a template name, found " + describe(name_value));
        std::string template_name = name_value.get<std::string>();
        std::string problem;
        const SceneObject* original =
            TemplateLibrary::load_for_reader(template_name, problem, inner_error_);
        if (!original) return refuse(ptr + "/template", problem);
        // Only the clone is changed; the library's original is const and serves the next placement
        // as it was.
        SceneObject* copy = place(Runtime::clone_tree(*original, original->name), parent);

        if (auto overrides = j.find("overrides"); overrides != j.end()) {
            // Paths lead from the copy and not from the file's root, so this is used in place of
            // find_reference(). "./Head" is looked up as "Head", and "./" gives the copy itself.
            auto in_copy = [copy](std::string_view path) {
                if (path.starts_with("./")) path.remove_prefix(2);
                return path.empty() || path == "." ? copy : copy->find_path(path);
            };
            if (!apply_overrides(*overrides, ptr + "/overrides",
                                 "template " + in_quotes(template_name), in_copy))
                return false;
        }
        std::string name;
        if (!read_name(j, ptr, name, false)) return false;
        // Empty means that no name was given, since read_name() refuses an empty one. The copy
        // then keeps the template's name.
        if (!name.empty()) copy->name = name;
        return read_common(j, ptr, *copy);
    }

    // Changes one object that apply_overrides() has already found. Keys that are absent leave the
    // object as it was, and the two "add_" keys put new parts beside the old ones.
    bool apply_change(const json& change, const std::string& ptr, SceneObject& target) {
        if (!change.is_object())
            return refuse(ptr, "expected the changes as an object, found " + describe(change));
        if (!check_keys(change, ptr,
                        {"name", "tag", "layer", "active", "transform", "components",
                         "add_components", "add_children"},
                        "a change has"))
            return false;
        std::string name;
        if (!read_name(change, ptr, name, false)) return false;
        if (!name.empty()) target.name = name;
        if (!read_common(change, ptr, target)) return false;
        // Runs before "add_components", so it reaches only components the object already had.
        // Changing a "Probe" that the same change adds is refused, and the new one takes its
        // values in "add_components" instead.
        if (auto comps = change.find("components"); comps != change.end()) {
            std::string cptr = ptr + "/components";
            if (!comps->is_object())
                return refuse(
                    cptr, "expected component changes as {\"ClassName\": {fields}, ...}, found " +
                              describe(*comps));
            for (const auto& item : comps->items()) {
                std::string fptr = cptr + step(item.key());
                const TypeInfo* type = TypeInfo::find(item.key());
                if (!type) return refuse(fptr, "unknown component type " + in_quotes(item.key()));
                Behaviour* c = target.get_component(*type);
                if (!c)
                    return refuse(fptr, "object " + in_quotes(target.name) + " has no component " +
                                            in_quotes(item.key()));
                if (!item.value().is_object())
                    return refuse(fptr, "expected the fields to change as an object, found " +
                                            describe(item.value()));
                if (!read_fields(item.value(), fptr, *c, false)) return false;
            }
        }
        if (auto comps = change.find("add_components"); comps != change.end()) {
            std::string cptr = ptr + "/add_components";
            if (!comps->is_array())
                return refuse(cptr, "expected a list of components, found " + describe(*comps));
            for (size_t i = 0; i < comps->size(); ++i)
                if (!read_component((*comps)[i], cptr + step(i), target)) return false;
        }
        if (auto children = change.find("add_children"); children != change.end()) {
            std::string cptr = ptr + "/add_children";
            if (!children->is_array())
                return refuse(cptr, "expected a list of objects, found " + describe(*children));
            for (size_t i = 0; i < children->size(); ++i)
                if (!read_object((*children)[i], step(i), &target, cptr)) return false;
        }
        return true;
    }

    // Without a "name", `out` is left as it came. Callers pass an empty string, so an empty result
    // with a true return means "not given".
    bool read_name(const json& j, const std::string& ptr, std::string& out, bool required) {
        auto it = j.find("name");
        if (it == j.end()) return required ? refuse(ptr, "an object needs a \"name\"") : true;
        if (!read_string(out, *it, ctx_, ptr + "/name")) return false;
        if (out.empty()) return refuse(ptr + "/name", "a name cannot be empty");
        if (out.find('/') != std::string::npos)
            return refuse(ptr + "/name", "a name cannot hold \"/\" (paths could not reach it)");
        return true;
    }

    // tag, layer, active and transform, where given.
    bool read_common(const json& j, const std::string& ptr, SceneObject& o) {
        // Values are written only for keys that are present, so the same method serves new
        // objects, placed copies and changes. The tag is read straight into the object, before the
        // empty check, so a refused object may be left altered.
        if (auto it = j.find("tag"); it != j.end()) {
            if (!read_string(o.tag, *it, ctx_, ptr + "/tag")) return false;
            if (o.tag.empty()) return refuse(ptr + "/tag", "a tag cannot be empty");
        }
        if (auto it = j.find("layer"); it != j.end()) {
            if (!it->is_string())
                return refuse(ptr + "/layer", "expected a layer name, found " + describe(*it));
            int layer = layer_from_name(it->get<std::string>());
            if (layer < 0)
                return refuse(ptr + "/layer", "unknown layer " + in_quotes(it->get<std::string>()));
            o.layer = layer;
        }
        if (auto it = j.find("active"); it != j.end()) {
            bool active = true;
            if (!read_bool(active, *it, ctx_, ptr + "/active")) return false;
            o.set_active(active);
        }
        if (auto it = j.find("transform"); it != j.end())
            return read_transform(*it, ptr + "/transform", o.transform());
        return true;
    }

    bool read_transform(const json& j, const std::string& ptr, Transform& t) {
        if (!j.is_object())
            return refuse(ptr, "expected a transform as {\"position\": [x, y, z], \"rotation\": "
                               "[x, y, z], \"scale\": [x, y, z]}, found " +
                                   describe(j));
        if (!check_keys(j, ptr, {"position", "rotation", "scale"}, "a transform has")) return false;
        // Each part is set by its own call, so a change with only "position" keeps the rotation
        // and scale the object had.
        Vec3 v(0.0f);
        if (auto it = j.find("position"); it != j.end()) {
            if (!read_floats(&v[0], 3, *it, ctx_, ptr + "/position")) return false;
            t.set_local_position(v);
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            if (!read_floats(&v[0], 3, *it, ctx_, ptr + "/rotation")) return false;
            t.set_local_euler_angles(v);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            if (!read_floats(&v[0], 3, *it, ctx_, ptr + "/scale")) return false;
            t.set_local_scale(v);
        }
        return true;
    }

    bool read_component(const json& j, const std::string& ptr, SceneObject& o) {
        if (!j.is_object())
            return refuse(ptr, "expected a component as {\"type\": \"ClassName\", ...}, found " +
                                   describe(j));
        auto type_value = j.find("type");
        if (type_value == j.end()) return refuse(ptr, "a component needs a \"type\"");
        if (!type_value->is_string())
            return refuse(ptr + "/type", "expected a class name, found " + describe(*type_value));
        std::string type_name = type_value->get<std::string>();
        const TypeInfo* type = TypeInfo::find(type_name);
        if (!type) return refuse(ptr + "/type", "unknown component type " + in_quotes(type_name));
        // A type can be known to reflection and still have no way to create an instance.
        if (!type->create)
            return refuse(ptr + "/type",
                          "component type " + in_quotes(type_name) + " cannot be placed in data");
        Behaviour* c = o.add_component(*type);
        return read_fields(j, ptr, *c, true);
    }

    // Fields are looked up on the component's own class. In a change this may be a class derived
    // from the one named, so its extra fields can be set too. `has_type_key` is true only for a
    // written-out component, whose "type" names the class and is no field.
    bool read_fields(const json& j, const std::string& ptr, Behaviour& c, bool has_type_key) {
        const TypeInfo& type = c.type();
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            if (has_type_key && key == "type") continue;
            std::string fptr = ptr + step(key);
            // Handled before the field lookup because it goes through set_enabled() and not
            // through a reflected field.
            if (key == "enabled") {
                bool enabled = true;
                if (!read_bool(enabled, item.value(), ctx_, fptr)) return false;
                c.set_enabled(enabled);
                continue;
            }
            const FieldInfo* field = type.field(key);
            if (!field)
                return refuse(fptr, "unknown field " + in_quotes(key) + " of class " +
                                        in_quotes(type.name));
            // The value is written straight into the component. The context goes along so that a
            // reference, whose target may not exist yet, can leave a fixup for
            // resolve_references().
            if (!field->type->read(field->address(c), item.value(), ctx_, fptr)) return false;
        }
        return true;
    }

    SceneObject* find_reference(std::string_view path) const {
        if (kind_ == FileKind::Template) {
            // By the time paths are looked up, the children have moved under their parents and the
            // file's own object is the front root.
            SceneObject* root = holder_.roots().front().get();
            if (path.starts_with("./")) path.remove_prefix(2);
            if (path.empty() || path == ".") return root;
            if (!path.starts_with('/')) return root->find_path(path);
            auto [first, rest] = split_first(path.substr(1));
            size_t index = 0;
            // A leading slash starts above the root, so the first part must pick the root itself:
            // for a root "Enemy", both "/Enemy/Head" and "/[0]/Head" look for "Head" inside it,
            // and "/[1]/Head" finds nothing.
            bool picks_root = first == root->name || (parse_index(first, index) && index == 0);
            return picks_root ? root->find_path(rest) : nullptr;
        }
        while (path.starts_with('/'))
            path.remove_prefix(1);
        // A scene has no object of its own above its roots, so an empty path leads nowhere.
        if (path.empty()) return nullptr;
        auto [first, rest] = split_first(path);
        const auto& roots = holder_.roots();
        size_t index = 0;
        // An index is tried before names: "[1]/Panel" looks for "Panel" in the second root and
        // does not fall back to a root that is named "[1]".
        if (parse_index(first, index))
            return index < roots.size() ? roots[index]->find_path(rest) : nullptr;
        // Roots may share a name. The search goes on past a namesake that lacks the rest of the
        // path, so the first root that holds all of it wins.
        for (const auto& root : roots) {
            if (root->name != first) continue;
            if (SceneObject* found = root->find_path(rest)) return found;
        }
        return nullptr;
    }

    // Must run after the tree is complete and the overrides are applied, because paths are matched
    // against the names and positions of that moment.
    bool resolve_references() {
        for (const RefFixup& f : ctx_.fixups) {
            SceneObject* target = find_reference(f.path);
            if (!target) return refuse(f.pointer, "no object at path " + in_quotes(f.path));
            // The object was found but does not hold the component type that the field refers to.
            if (!f.assign(f.field, target))
                return refuse(f.pointer, "object " + in_quotes(f.path) + " has no component " +
                                             in_quotes(f.target_type));
        }
        ctx_.fixups.clear();
        return true;
    }

    FileKind kind_;
    int depth_ = 0; // how many scenes this one is the base of
    std::string label_;
    // Not owned. It has to outlive the reader, and a base's reader shares it.
    Scene& holder_;
    ReadContext ctx_;
    std::string inner_error_; // the whole message of a damaged template this file places
};

} // namespace

bool is_valid_content_name(std::string_view name) {
    size_t start = 0;
    while (true) {
        size_t slash = name.find('/', start);
        // A name without a further slash runs to its end. "a//b", "a/" and the empty name all
        // produce an empty part and are refused; dots inside a part, as in "v1.2", are allowed.
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            // Only these ASCII characters pass, so a backslash, a colon or an accented letter is
            // refused.
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == ' ' || c == '_' || c == '-' || c == '.' || c == '(' || c == ')';
            if (!ok) return false;
        }
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

bool read_scene_json(std::string_view json_text, std::string_view file_label, Scene& into,
                     std::string& error) {
    // Checked before parsing, so a live scene is left untouched. Roots already in `into` take part
    // in path lookups, which matters for "[i]" paths.
    if (into.is_live()) {
        error = std::string(file_label) + ": a scene is read only into a scene that is not live";
        return false;
    }
    json doc;
    if (!parse_json_text(json_text, file_label, doc, error, true)) return false;
    FileReader reader(FileKind::Scene, file_label, into);
    if (reader.read_scene(doc)) return true;
    error = reader.message();
    return false;
}

std::unique_ptr<SceneObject> read_template_json(std::string_view json_text,
                                                std::string_view file_label, std::string& error) {
    json doc;
    if (!parse_json_text(json_text, file_label, doc, error, true)) return nullptr;
    // A temporary scene in which the tree is built and its references resolved. It ends with this
    // function, so the result has to be a clone and not a pointer into it.
    Scene holder(std::string(file_label), -1);
    FileReader reader(FileKind::Template, file_label, holder);
    if (!reader.read_template(doc)) {
        error = reader.message();
        return nullptr;
    }
    // The copy stands alone (no scene), which is what keeps a template from ever being live.
    const SceneObject& root = *holder.roots().front();
    return Runtime::clone_tree(root, root.name);
}

} // namespace veltrane
