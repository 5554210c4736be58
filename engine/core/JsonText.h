#pragma once
// The one way outside JSON text (content files, settings, links) becomes a value. Besides the
// parser's own checks it refuses, with the line and column: nesting deeper than
// `json_depth_limit` (the readers walk values recursively), numbers too large for any type, and
// optionally a key written twice in one object. No failure escapes as an exception.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrane {

// Levels of lists and objects; the deepest file in content/ uses under 30.
inline constexpr int json_depth_limit = 96;

// False with `error` = "<label>: line L, column C: <problem>" (the place left out when the
// parser gives none).
bool parse_json_text(std::string_view text, std::string_view label, nlohmann::json& out,
                     std::string& error, bool refuse_duplicate_keys = false);

// A short text of a value for messages, at most about `limit` characters: never renders more of
// the value than it shows, however large or deep the value is.
std::string describe_json(const nlohmann::json& j, size_t limit = 40);

// A key as one step of a JSON pointer ("/key", with "~" and "/" escaped as the syntax asks).
std::string pointer_step(std::string_view key);

} // namespace veltrane
