/*
 * Reads keyframed clips from JSON, checks them, samples them and writes them back. `load` asks the
 * shared cache first, then parses the file and passes it to `read`, which goes down through tracks
 * to single keys; the first problem stops the reading and is left in the JsonCheck. For playing,
 * `clip_time` folds elapsed seconds into the clip and the `sample` overloads look up a track's
 * value at such a time. The samplers search by time and so depend on the key order that reading
 * enforces.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimationFiles.h"
#include "engine/anim/JsonCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace veltrane {

using detail::JsonCheck;
using nlohmann::json;

namespace {

// In the order of ClipWrap: `read` casts an index here to the enum and `write` indexes with the
// enum, so both must change together.
const char* const wrap_names[] = {"Once", "Loop", "PingPong"};

// Relies on time order: the last key has the greatest time. An empty track counts as 0.
template <class Key> float last_time(const std::vector<Key>& keys) {
    return keys.empty() ? 0 : keys.back().time;
}

// Keys are [time, value] pairs in time order.
template <class Key, class ReadValue>
bool read_keys(std::vector<Key>& out, const json& list, JsonCheck& check, const std::string& ptr,
               ReadValue read_value) {
    if (!check.array(list, ptr, "keys [[time, value], ...]")) return false;
    if (list.empty()) return check.fail(ptr, "a track needs at least one key");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonCheck::at(ptr, i);
        const json& k = list[i];
        if (!k.is_array() || k.size() != 2)
            return check.fail(at,
                              "expected a key as [time, value], found " + JsonCheck::describe(k));
        Key key;
        if (!check.read_number(k[0], JsonCheck::at(at, 0), key.time)) return false;
        if (key.time < 0) return check.fail(JsonCheck::at(at, 0), "a key's time cannot be below 0");
        // Equal times pass, which allows a jump: with values 0, 0, 5, 5 at times 0, 1, 1, 2,
        // sampling just before 1 gives 0 and at 1 gives 5.
        if (!out.empty() && key.time < out.back().time)
            return check.fail(at, "keys must be in time order");
        if (!read_value(k[1], JsonCheck::at(at, 1), key)) return false;
        out.push_back(key);
    }
    return true;
}

bool read_track(ClipTrack& t, const json& j, JsonCheck& check, const std::string& ptr) {
    if (!check.object(j, ptr, "a track") ||
        !check.only_keys(j, ptr, {"path", "position", "rotation", "scale", "shown"}))
        return false;
    if (!check.text(j, ptr, "path", t.path)) return false;
    auto vec = [&](const json& v, const std::string& p, ClipVectorKey& k) {
        return check.read_vec3(v, p, k.value);
    };
    auto flag = [&](const json& v, const std::string& p, ClipShownKey& k) {
        if (!v.is_boolean())
            return check.fail(p, "expected true or false, found " + JsonCheck::describe(v));
        k.shown = v.get<bool>();
        return true;
    };
    // Becomes true once a key list is present. An empty list is refused by `read_keys`, so an
    // accepted track has at least one key.
    bool any = false;
    for (auto [key, keys] : {std::pair{"position", &t.position}, std::pair{"rotation", &t.rotation},
                             std::pair{"scale", &t.scale}}) {
        // The const operator[] of nlohmann::json requires the key to exist, so absent lists are
        // skipped before the look-up.
        if (!j.contains(key)) continue;
        any = true;
        if (!read_keys(*keys, j[key], check, JsonCheck::at(ptr, key), vec)) return false;
    }
    if (j.contains("shown")) {
        any = true;
        if (!read_keys(t.shown, j["shown"], check, ptr + "/shown", flag)) return false;
    }
    if (!any)
        return check.fail(ptr,
                          "a track needs \"position\", \"rotation\", \"scale\" or \"shown\" keys");
    return true;
}

// Made on first use and shared by all calls to `load`.
AnimationFileCache<AnimationClip>& library() {
    static AnimationFileCache<AnimationClip> cache;
    return cache;
}

// Each key becomes [time, [x, y, z]], the shape `read_keys` accepts.
json write_vector_keys(const std::vector<ClipVectorKey>& keys) {
    json out = json::array();
    for (const ClipVectorKey& k : keys)
        out.push_back({k.time, {k.value.x, k.value.y, k.value.z}});
    return out;
}

} // namespace

// An empty list gives zero, which is no neutral value for a scale, so a caller has to tell an
// empty track apart itself.
Vec3 AnimationClip::sample(const std::vector<ClipVectorKey>& keys, float t) {
    if (keys.empty()) return Vec3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two returns above leave t strictly between the first and last key times, so `hi` is a
    // real key later than t and `lo` the one at or before it. With 0 at time 0 and 90 at time 1, t
    // = 0.25 gives 22.5.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const ClipVectorKey& k) { return v < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    if (span <= 0) return hi->value;
    return lo->value + (hi->value - lo->value) * ((t - lo->time) / span);
}

// A key takes effect at its exact time, since upper_bound steps past equal times: with true at 0
// and false at 0.15, t = 0.15 gives false. Before the first key its value already holds, and no
// keys means shown.
bool AnimationClip::sample(const std::vector<ClipShownKey>& keys, float t) {
    if (keys.empty()) return true;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const ClipShownKey& k) { return v < k.time; });
    return hi == keys.begin() ? keys.front().shown : (hi - 1)->shown;
}

float AnimationClip::clip_time(double elapsed) const {
    // Also keeps fmod below from dividing by zero, which would give NaN.
    if (length <= 0) return 0;
    const double len = length;
    switch (wrap) {
    case ClipWrap::Once:
        return static_cast<float>(std::clamp(elapsed, 0.0, len));
    case ClipWrap::Loop: {
        // fmod keeps the sign of `elapsed`, so negative time is shifted up: at length 2, 5 gives 1
        // and -0.5 gives 1.5. Exactly 2 gives 0, so the loop restarts there instead of showing the
        // end.
        double t = std::fmod(elapsed, len);
        return static_cast<float>(t < 0 ? t + len : t);
    }
    case ClipWrap::PingPong: {
        // One cycle is there and back, twice the length. At length 2, elapsed 3 stays 3 in the
        // cycle of 4 and folds to 4 - 3 = 1, on the way back.
        double t = std::fmod(elapsed, 2 * len);
        if (t < 0) t += 2 * len;
        return static_cast<float>(t <= len ? t : 2 * len - t);
    }
    }
    return 0;
}

// `out` is emptied first and filled as reading goes on, so after false it may hold part of a clip
// and should be dropped.
bool AnimationClip::read(AnimationClip& out, const json& j, JsonCheck& check,
                         const std::string& ptr) {
    out = {};
    if (!check.object(j, ptr, "a clip") ||
        !check.only_keys(j, ptr, {"name", "length", "wrap", "tracks"}))
        return false;
    if (!check.name(j, ptr, "name", out.name)) return false;
    std::string wrap = "Once";
    if (!check.text(j, ptr, "wrap", wrap)) return false;
    auto w = std::find(std::begin(wrap_names), std::end(wrap_names), wrap);
    if (w == std::end(wrap_names))
        return check.fail(ptr + "/wrap", "unknown wrap \"" + wrap + "\" (Once, Loop or PingPong)");
    out.wrap = static_cast<ClipWrap>(w - std::begin(wrap_names));
    if (!check.has(j, ptr, "tracks")) return false;
    const json& tracks = j["tracks"];
    if (!check.array(tracks, ptr + "/tracks", "the tracks")) return false;
    if (tracks.empty()) return check.fail(ptr + "/tracks", "a clip needs at least one track");
    float last = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        ClipTrack t;
        if (!read_track(t, tracks[i], check, JsonCheck::at(ptr + "/tracks", i))) return false;
        last = std::max({last, last_time(t.position), last_time(t.rotation), last_time(t.scale),
                         last_time(t.shown)});
        out.tracks.push_back(std::move(t));
    }
    // The last key's time goes in first as the default. With a last key at 1, no "length" gives 1,
    // a length of 3 holds the final pose for two more seconds, and 0.5 is refused below.
    out.length = last;
    if (!check.number(j, ptr, "length", out.length, 0, 3600, "a length in seconds from 0 to 3600"))
        return false;
    if (out.length < last)
        return check.fail(ptr + "/length", "the clip is shorter than its last key");
    // A length of 0 arises when all keys sit at time 0. That is a valid single pose for Once, but
    // leaves a loop no cycle to repeat.
    if (out.wrap != ClipWrap::Once && out.length <= 0)
        return check.fail(ptr, "a clip that loops needs a length above 0");
    return true;
}

// Empty key lists are left out because `read` refuses an empty array. The length is written even
// where it came from the default.
json AnimationClip::write(const AnimationClip& clip) {
    json out = {{"name", clip.name},
                {"length", clip.length},
                {"wrap", wrap_names[static_cast<int>(clip.wrap)]}};
    json tracks = json::array();
    for (const ClipTrack& t : clip.tracks) {
        json track = {{"path", t.path}};
        if (!t.position.empty()) track["position"] = write_vector_keys(t.position);
        if (!t.rotation.empty()) track["rotation"] = write_vector_keys(t.rotation);
        if (!t.scale.empty()) track["scale"] = write_vector_keys(t.scale);
        if (!t.shown.empty()) {
            json keys = json::array();
            for (const ClipShownKey& k : t.shown)
                keys.push_back({k.time, k.shown});
            track["shown"] = std::move(keys);
        }
        tracks.push_back(std::move(track));
    }
    out["tracks"] = std::move(tracks);
    return out;
}

// A clip enters the cache only after every check has passed, so a failed load is tried again from
// the file on the next call. A cached clip returns without touching `error`.
std::shared_ptr<const AnimationClip> AnimationClip::load(std::string_view clip_name,
                                                         std::string& error) {
    auto& lib = library().entries();
    std::string key(clip_name);
    if (auto it = lib.find(key); it != lib.end()) return it->second;
    const std::string label = AnimationFiles::label("clips", clip_name);
    if (label.empty()) {
        error = "\"" + key + "\" cannot name a clip file";
        return nullptr;
    }
    std::string text;
    if (!AnimationFiles::read(label, text, error)) return nullptr;
    json data;
    if (!JsonCheck::parse(text, label, data, error)) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    JsonCheck check;
    if (!read(*clip, data, check, "")) {
        error = check.message(label);
        return nullptr;
    }
    // The name inside the file is optional, but one that differs from the cache key would give the
    // clip two identities.
    if (!clip->name.empty() && clip->name != key) {
        error = label + ": /name: a clip file's name is the name of the file, \"" + key + "\"";
        return nullptr;
    }
    clip->name = key;
    // Marks the clip as coming from a file, so a component's data is written as this name instead
    // of the whole clip inline.
    clip->file = key;
    lib[key] = clip;
    return clip;
}

} // namespace veltrane
