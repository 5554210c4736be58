#pragma once
// How a clip is written in a component's data (include in .cpp files that list such a field):
// either the name of a clips/ file, loaded and checked while the scene or template file is
// read, or the clip itself inline (see AnimationClip.h). There is no field kind for a clip;
// it goes as a curve, whose keyframed values are the nearest thing, and it is only ever read,
// written and copied through these operations.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/JsonCheck.h"
#include "engine/core/FieldOps.h"

#include <string>

namespace veltrane {

template <> struct FieldOps<AnimationClip> {
    static constexpr FieldKind kind = FieldKind::Curve;
    static constexpr const char* name = "clip";
    static bool read(AnimationClip& v, const nlohmann::json& j, ReadContext& c,
                     const std::string& p) {
        std::string error;
        if (j.is_string()) {
            auto loaded = AnimationClip::load(j.get<std::string>(), error);
            if (!loaded) return fail(c, p, error);
            v = *loaded;
            return true;
        }
        detail::JsonCheck check;
        if (!AnimationClip::read(v, j, check, p)) return fail(c, check.pointer, check.problem);
        if (v.name.empty()) return fail(c, p, "an inline clip needs a \"name\"");
        return true;
    }
    static void write(const AnimationClip& v, nlohmann::json& out) {
        out = v.file.empty() ? AnimationClip::write(v) : nlohmann::json(v.file);
    }
    static void copy(AnimationClip& d, const AnimationClip& s, const CopyMap&) { d = s; }
};

} // namespace veltrane
