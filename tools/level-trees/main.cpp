// Prints the object tree of level templates as the game loads them, one line per object and
// per component: path, tag, layer, activity, world transform, every component with every
// field. Two content folders print the same text exactly when their levels play the same, so
// tools/compare-level-trees diffs a reworked level against the one it replaces.
#include "app/session/GameContent.h"
#include "engine/EngineContext.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace veltrane;

std::string fixed(float v) {
    char buf[32];
    // Rounded so that the same world place reached through another parent prints alike.
    float r = std::round(v * 1e4f) / 1e4f;
    std::snprintf(buf, sizeof buf, "%.4f", r == 0.0f ? 0.0f : r);
    return buf;
}

std::string vec(Vec3 v) {
    return "[" + fixed(v.x) + " " + fixed(v.y) + " " + fixed(v.z) + "]";
}

void dump(const SceneObject& o, int depth) {
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    const Transform& t = o.transform();
    Vec3 forward = t.forward(), up = t.rotation() * Vec3(0, 1, 0);
    std::printf("%s%s  tag=%s layer=%s active=%d pos=%s fwd=%s up=%s scale=%s\n", indent.c_str(),
                o.path().c_str(), o.tag.c_str(), std::string(layer_name(o.layer)).c_str(),
                o.active_self() ? 1 : 0, vec(t.position()).c_str(), vec(forward).c_str(),
                vec(up).c_str(), vec(t.lossy_scale()).c_str());
    // The order of components of different classes changes nothing the game does with scenery
    // (colliders and renderers have no steps), so they print by class; same-class order stays.
    std::vector<const Behaviour*> comps;
    for (const auto& c : o.components())
        comps.push_back(c.get());
    std::stable_sort(comps.begin(), comps.end(), [](const Behaviour* a, const Behaviour* b) {
        return a->type().name < b->type().name;
    });
    for (const Behaviour* c : comps) {
        nlohmann::json fields = nlohmann::json::object();
        for (const FieldInfo& f : c->type().fields) {
            nlohmann::json v;
            f.type->write(f.address(const_cast<Behaviour&>(*c)), v);
            fields[f.name] = std::move(v);
        }
        std::printf("%s  + %s enabled=%d %s\n", indent.c_str(), c->type().name.c_str(),
                    c->enabled() ? 1 : 0, fields.dump().c_str());
    }
    for (const auto& child : o.children())
        dump(*child, depth + 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CONTENT_FOLDER TEMPLATE...\n", argv[0]);
        return 2;
    }
    veltrane::EngineContext engine;
    if (std::string error; !use_game_content(error, argv[1])) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        std::string error;
        const SceneObject* level = TemplateLibrary::get(argv[i], error);
        if (!level) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
            continue;
        }
        std::printf("== %s\n", argv[i]);
        dump(*level, 0);
    }
    return status;
}
