/*
 * Loads templates by name on demand and keeps each parsed object, or the message of a file that
 * failed to parse, in one process-wide map. A request goes from get to load_for_reader, which
 * answers from the map or reads the file; reading a template that places others can come back into
 * load_for_reader. Those nested calls share the stack of names in `loading`, which stops cycles
 * and over-deep chains. add_from_text fills the same map without opening a file.
 */
#include "engine/data/TemplateLibrary.h"

#include "engine/core/Log.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/SceneFile.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace veltrane {

namespace {

// A null object marks a file that was read and refused; `error` then says why.
struct Entry {
    std::unique_ptr<SceneObject> object;
    std::string error; // the message of a refused file
};

struct Library {
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::string> loading; // templates being read, outermost first
};

Library& library() {
    // Never destroyed: at exit its copies would leave registries (objects, animation) that may
    // already be gone, in whatever order the function statics were built.
    static Library* l = new Library;
    return *l;
}

// Compared with the number of names in `loading`: while 32 templates are being read, a request for
// a 33rd is refused.
constexpr size_t max_placing_depth = 32;

std::string in_quotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// "A > B > A": the templates from the first inclusion of `again` down to the one naming it.
std::string cycle_text(const std::vector<std::string>& loading, std::string_view again) {
    // With A, B, C being read and B named again, the walk starts at B and gives "B > C > B"; A
    // only led there and is left out.
    auto from = std::find(loading.begin(), loading.end(), again);
    std::string out;
    for (auto it = from; it != loading.end(); ++it)
        out += *it + " > ";
    return out + std::string(again);
}

// Reads a template's text with `name` marked as being read, so that it cannot include itself.
std::unique_ptr<SceneObject> read_marked(std::string_view name, std::string_view text,
                                         std::string& error) {
    Library& l = library();
    // Pushed before the parse and popped after it, so a nested request sees this name and its
    // parents, while a later sibling does not.
    l.loading.emplace_back(name);
    std::unique_ptr<SceneObject> object =
        read_template_json(text, "templates/" + std::string(name) + ".json", error);
    l.loading.pop_back();
    return object;
}

} // namespace

const SceneObject* TemplateLibrary::load_for_reader(std::string_view name, std::string& problem,
                                                    std::string& inner_error) {
    Library& l = library();
    if (auto it = l.entries.find(name); it != l.entries.end()) {
        if (it->second.object) return it->second.object.get();
        problem = "template " + in_quotes(name) + " cannot be read";
        inner_error = it->second.error;
        return nullptr;
    }
    if (std::find(l.loading.begin(), l.loading.end(), name) != l.loading.end()) {
        problem = "template " + in_quotes(name) + " includes itself (" +
                  cycle_text(l.loading, name) + ")";
        return nullptr;
    }
    // The name becomes part of a file path below, so this check has to come before the file is
    // opened.
    if (!is_valid_content_name(name)) {
        problem = "template name " + in_quotes(name) + " is not allowed";
        return nullptr;
    }
    // Each level of placing reads a file inside the reading of another, on the stack.
    if (l.loading.size() >= max_placing_depth) {
        problem = "template " + in_quotes(name) + " is placed " +
                  std::to_string(max_placing_depth) +
                  " templates deep; a template chain may be at most that deep";
        return nullptr;
    }
    std::string label = "templates/" + std::string(name) + ".json";
    std::ifstream in(content_folder() / label, std::ios::binary);
    // Neither a missing file nor the refusals above make an entry, so a later request for the name
    // tries again.
    if (!in) {
        problem = "unknown template " + in_quotes(name) + " (no file " + label + ")";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::unique_ptr<SceneObject> object;
    if (in.bad())
        error = label + ": the file cannot be read";
    else
        object = read_marked(name, text.str(), error);
    // The entry is made only after the read: an empty one present during it would be found by a
    // nested request and reported as unreadable instead of as a cycle.
    Entry& entry = l.entries[std::string(name)];
    if (!object) {
        entry.error = error;
        problem = "template " + in_quotes(name) + " cannot be read";
        inner_error = error;
        return nullptr;
    }
    entry.object = std::move(object);
    return entry.object.get();
}

const SceneObject* TemplateLibrary::get(std::string_view name, std::string& error) {
    std::string problem, inner;
    const SceneObject* t = load_for_reader(name, problem, inner);
    // `inner` is filled only when the template's own file is damaged, and then says more than the
    // general `problem`.
    if (!t) error = inner.empty() ? problem : inner;
    return t;
}

const SceneObject* TemplateLibrary::get(std::string_view name) {
    std::string error;
    const SceneObject* t = get(name, error);
    if (!t) Log::line(error);
    return t;
}

const SceneObject* TemplateLibrary::add_from_text(std::string_view name, std::string_view json_text,
                                                  std::string& error) {
    if (!is_valid_content_name(name)) {
        error = "template name " + in_quotes(name) + " is not allowed";
        return nullptr;
    }
    // A failed parse returns before the map is touched, so an earlier template of this name
    // remains.
    std::unique_ptr<SceneObject> object = read_marked(name, json_text, error);
    if (!object) return nullptr;
    Entry& entry = library().entries[std::string(name)];
    // The assignment destroys the object kept under this name before, so pointers to it must no
    // longer be used.
    entry = {std::move(object), {}};
    return entry.object.get();
}

void TemplateLibrary::clear() {
    // Must not run during a read: read_marked pops its name from `loading` afterwards, and an
    // emptied vector has nothing to pop.
    Library& l = library();
    l.entries.clear();
    l.loading.clear();
}

} // namespace veltrane
