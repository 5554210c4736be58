#pragma once
// How a controller named in data is read (include in .cpp files that list such a field): the
// name is loaded and checked while the scene or template file is read, so a broken controller
// refuses the file that names it. Written back as the name; copies share the loaded controller.
#include "engine/anim/AnimatorController.h"
#include "engine/core/FieldOps.h"

#include <string>

namespace veltrane {

template <> struct FieldOps<AnimatorControllerRef> {
    static constexpr FieldKind kind = FieldKind::String;
    static constexpr const char* name = "animation controller";
    static bool read(AnimatorControllerRef& v, const nlohmann::json& j, ReadContext& c,
                     const std::string& p) {
        if (j.is_null()) {
            v = {};
            return true;
        }
        std::string controller_name;
        if (!read_string(controller_name, j, c, p)) return false;
        std::string error;
        auto loaded = AnimatorController::load(controller_name, error);
        if (!loaded) return fail(c, p, error);
        v.name = controller_name;
        v.controller = std::move(loaded);
        return true;
    }
    static void write(const AnimatorControllerRef& v, nlohmann::json& out) {
        out = v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
    }
    static void copy(AnimatorControllerRef& d, const AnimatorControllerRef& s, const CopyMap&) {
        d = s;
    }
};

} // namespace veltrane
