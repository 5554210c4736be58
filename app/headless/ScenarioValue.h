#pragma once
// A value written in a scenario: an integer, a decimal, true/false, a string (quoted, or a bare
// word such as an enum name), or null. Decimals compare within `tolerance`.
#include "app/headless/ScenarioParser.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace veltrane {

class ScenarioValue {
public:
    enum class Kind { Int, Decimal, Bool, String, Null };
    static constexpr double tolerance = 0.0001;

    static ScenarioValue from_word(const ScenarioWord& word);

    Kind kind() const { return kind_; }
    bool is_number() const { return kind_ == Kind::Int || kind_ == Kind::Decimal; }
    int64_t as_int() const { return int_; }
    double as_double() const { return kind_ == Kind::Int ? static_cast<double>(int_) : decimal_; }
    bool as_bool() const { return bool_; }
    const std::string& as_string() const { return text_; }
    // As written in the scenario.
    const std::string& written() const { return written_; }

    // The value as data: a string that holds a JSON list or object ("[1, 2, 3]") is read as
    // that, so that vectors, colours and lists can be written too.
    nlohmann::json to_json() const;
    // Whether a value read from a field, a static or the store is this one.
    bool matches(const nlohmann::json& found) const;

    // Numbers within the tolerance, lists element by element, anything else exactly.
    static bool json_matches(const nlohmann::json& expected, const nlohmann::json& found);
    // A found value in the words of a scenario (strings quoted).
    static std::string describe(const nlohmann::json& found);

private:
    Kind kind_ = Kind::Null;
    int64_t int_ = 0;
    double decimal_ = 0;
    bool bool_ = false;
    std::string text_;
    std::string written_;
};

// Whole numbers and decimals as a scenario writes them; false for anything else.
bool parse_scenario_int(const std::string& text, int64_t& out);
bool parse_scenario_decimal(const std::string& text, double& out);

} // namespace veltrane
