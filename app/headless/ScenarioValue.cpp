/*
 * Gives a scenario word a kind and compares it with JSON data. from_word picks the kind, to_json
 * turns the value into data, and matches passes that to json_matches with the found value.
 * describe turns a found value back into words for messages.
 */
#include "app/headless/ScenarioValue.h"

#include "app/session/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace veltrane {

bool parse_scenario_int(const std::string& text, int64_t& out) {
    return parse_whole_number(text, out);
}

bool parse_scenario_decimal(const std::string& text, double& out) {
    // Only plain notation: no "nan", "inf" or hexadecimal, which from_chars would also take.
    bool digit = false;
    // Filters characters, not their order: 1e5 passes and 0x10 stops at the x, while 1-2 passes
    // here and fails the end test below.
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E')
            return false;
    }
    // Refuses a lone sign and also the empty text, so *begin below has a character to read.
    if (!digit) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a leading minus but not a leading plus.
    if (*begin == '+') ++begin;
    auto [p, ec] = std::from_chars(begin, end, out);
    // The whole text must be used up: 1.2.3 stops after 1.2 and is refused. 1e999 fails as out of
    // range.
    return ec == std::errc() && p == end && std::isfinite(out);
}

ScenarioValue ScenarioValue::from_word(const ScenarioWord& word) {
    ScenarioValue v;
    v.written_ = ScenarioParser::quote(word);
    v.text_ = word.text;
    v.kind_ = Kind::String;
    // Quoting settles the kind, so "true" and "5" in quotes stay strings.
    if (word.quoted) return v;
    if (word.text == "true" || word.text == "false") {
        v.kind_ = Kind::Bool;
        v.bool_ = word.text == "true";
    } else if (word.text == "null") {
        v.kind_ = Kind::Null;
    } else if (parse_scenario_int(word.text, v.int_)) {
        v.kind_ = Kind::Int;
    } else if (parse_scenario_decimal(word.text, v.decimal_)) {
        v.kind_ = Kind::Decimal;
    }
    return v;
}

nlohmann::json ScenarioValue::to_json() const {
    switch (kind_) {
    case Kind::Int:
        return int_;
    case Kind::Decimal:
        return decimal_;
    case Kind::Bool:
        return bool_;
    case Kind::Null:
        return nullptr;
    case Kind::String:
        break;
    }
    if (!text_.empty() && (text_.front() == '[' || text_.front() == '{')) {
        // The false turns exceptions off, so broken JSON comes back as discarded and the text is
        // used as it stands.
        nlohmann::json j = nlohmann::json::parse(text_, nullptr, false);
        if (!j.is_discarded()) return j;
    }
    return text_;
}

bool ScenarioValue::json_matches(const nlohmann::json& expected, const nlohmann::json& found) {
    if (expected.is_number() && found.is_number()) {
        // Two integers are compared exactly, since neighbouring values above 2^53 can become equal
        // as doubles.
        if (expected.is_number_integer() && found.is_number_integer())
            return expected.get<int64_t>() == found.get<int64_t>();
        // An expected 5 matches 5.00005 but not 5.001.
        return std::fabs(expected.get<double>() - found.get<double>()) <= tolerance;
    }
    if (expected.is_array() && found.is_array()) {
        if (expected.size() != found.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!json_matches(expected[i], found[i])) return false;
        return true;
    }
    // Objects are compared here too, so the tolerance does not reach numbers inside them.
    return expected == found;
}

bool ScenarioValue::matches(const nlohmann::json& found) const {
    return json_matches(to_json(), found);
}

std::string ScenarioValue::describe(const nlohmann::json& found) {
    if (found.is_string()) return ScenarioParser::quote({found.get<std::string>(), true});
    if (found.is_number_float()) {
        // Floats read from fields carry their single-precision noise; six digits say enough.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", found.get<double>());
        return buf;
    }
    // Lists are dumped whole, so floats inside them are not shortened to six digits.
    return found.dump();
}

} // namespace veltrane
