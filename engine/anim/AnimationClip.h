#pragma once
// A keyframed clip for the clip player: tracks of local position, rotation (Euler degrees),
// scale and shown/hidden for the player's own object or a child named by path. Written inline
// on a ClipPlayer or as content/clips/<name>.json:
//
//   {"name": "Door Open", "length": 1, "wrap": "Once",
//    "tracks": [{"path": "Hinge", "rotation": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
//               {"path": "Flash", "shown": [[0, true], [0.15, false]]}]}
//
// Between keys, vectors are interpolated linearly (rotations per Euler angle, so 0 → 360
// turns a whole circle); outside them the nearest key holds. A shown track holds each key's
// value until the next key. "length" defaults to the last key's time; "wrap" is "Once" (stop
// on the last pose), "Loop" or "PingPong".
#include "engine/math/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

namespace detail {
class JsonCheck;
}

enum class ClipWrap { Once, Loop, PingPong };

struct ClipVectorKey {
    float time = 0;
    Vec3 value{0, 0, 0};
};

struct ClipShownKey {
    float time = 0;
    bool shown = true;
};

struct ClipTrack {
    std::string path; // empty: the player's own object; else children by name, "A/B"
    std::vector<ClipVectorKey> position, rotation, scale;
    std::vector<ClipShownKey> shown;
};

class AnimationClip {
public:
    std::string name;
    float length = 0; // seconds at speed 1
    ClipWrap wrap = ClipWrap::Once;
    std::vector<ClipTrack> tracks;
    // The clips/ file it came from (by name), empty for a clip written inline.
    std::string file;

    static Vec3 sample(const std::vector<ClipVectorKey>& keys, float t);
    static bool sample(const std::vector<ClipShownKey>& keys, float t);
    // The clip time after `elapsed` seconds of playing forward, by the wrap mode.
    float clip_time(double elapsed) const;

    // Reads an inline clip object; false with the problem recorded in `check`.
    static bool read(AnimationClip& out, const nlohmann::json& j, detail::JsonCheck& check,
                     const std::string& ptr);
    static nlohmann::json write(const AnimationClip& clip);
    // clips/<name>.json of the content folder (AnimationFiles), read once and then shared;
    // null with `error` = "<label>: <JSON pointer>: <problem>".
    static std::shared_ptr<const AnimationClip> load(std::string_view clip_name,
                                                     std::string& error);
};

} // namespace veltrane
