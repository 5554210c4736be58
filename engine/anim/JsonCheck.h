#pragma once
// Checked reading of the animation data files (controllers and clips): each helper records the
// first problem as a JSON pointer and a sentence, so a file is refused with one clear message.
#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace veltrane::detail {

class JsonCheck {
public:
    std::string pointer;
    std::string problem;

    bool fail(std::string ptr, std::string what) {
        pointer = std::move(ptr);
        problem = std::move(what);
        return false;
    }
    // "<label>: <pointer>: <problem>", the pointer left out when the whole file is meant.
    std::string message(std::string_view label) const;

    // Parses a whole file; false with `error` = "<label>: line L, column C: <problem>".
    static bool parse(std::string_view text, std::string_view label, nlohmann::json& out,
                      std::string& error);
    static std::string describe(const nlohmann::json& j);
    static std::string at(const std::string& ptr, std::string_view key) {
        return ptr + "/" + std::string(key);
    }
    static std::string at(const std::string& ptr, size_t index) {
        return ptr + "/" + std::to_string(index);
    }

    bool object(const nlohmann::json& j, const std::string& ptr, std::string_view what);
    bool array(const nlohmann::json& j, const std::string& ptr, std::string_view what);
    // Every key of `j` must be one of `allowed` ("note" is always allowed, for the writer's
    // remarks).
    bool only_keys(const nlohmann::json& j, const std::string& ptr,
                   std::initializer_list<std::string_view> allowed);
    bool has(const nlohmann::json& j, const std::string& ptr, std::string_view key);

    // Each reads j[key] when present and leaves `out` alone when it is absent.
    bool name(const nlohmann::json& j, const std::string& ptr, std::string_view key,
              std::string& out);
    bool text(const nlohmann::json& j, const std::string& ptr, std::string_view key,
              std::string& out);
    bool boolean(const nlohmann::json& j, const std::string& ptr, std::string_view key, bool& out);
    bool number(const nlohmann::json& j, const std::string& ptr, std::string_view key, float& out,
                float min, float max, std::string_view range_text);
    bool integer(const nlohmann::json& j, const std::string& ptr, std::string_view key, int& out);

    bool read_number(const nlohmann::json& v, const std::string& ptr, float& out);
    bool read_vec3(const nlohmann::json& v, const std::string& ptr, Vec3& out);
};

} // namespace veltrane::detail
