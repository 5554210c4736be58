/*
 * Checks and reads single values out of parsed JSON, one small helper per kind. A failed check
 * goes through fail, which stores the pointer and sentence that message later joins with the
 * file's label. fail overwrites what was stored, so callers have to stop at the first false for
 * the first problem to be the one reported. Absent keys count as success in the readers that take
 * a key, and has is the separate check for required ones.
 */
#include "engine/anim/JsonCheck.h"

#include "engine/core/JsonText.h"

#include <climits>
#include <cmath>

namespace veltrane::detail {

using nlohmann::json;

std::string JsonCheck::message(std::string_view label) const {
    std::string m(label);
    m += ": ";
    if (!pointer.empty()) m += pointer + ": ";
    return m + problem;
}

bool JsonCheck::parse(std::string_view text, std::string_view label, json& out,
                      std::string& error) {
    return parse_json_text(text, label, out, error);
}

std::string JsonCheck::describe(const json& j) {
    return describe_json(j);
}

bool JsonCheck::object(const json& j, const std::string& ptr, std::string_view what) {
    if (j.is_object()) return true;
    return fail(ptr, "expected " + std::string(what) + " as an object {...}, found " + describe(j));
}

bool JsonCheck::array(const json& j, const std::string& ptr, std::string_view what) {
    if (j.is_array()) return true;
    return fail(ptr, "expected " + std::string(what) + " as a list [...], found " + describe(j));
}

bool JsonCheck::only_keys(const json& j, const std::string& ptr,
                          std::initializer_list<std::string_view> allowed) {
    // Needs an object: it.key() throws on the elements of a list, so object has to pass first.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = it.key() == "note";
        for (std::string_view a : allowed)
            known = known || it.key() == a;
        if (!known) return fail(ptr, "unknown key \"" + it.key() + "\"");
    }
    return true;
}

bool JsonCheck::has(const json& j, const std::string& ptr, std::string_view key) {
    if (j.contains(key)) return true;
    return fail(ptr, "missing \"" + std::string(key) + "\"");
}

bool JsonCheck::name(const json& j, const std::string& ptr, std::string_view key,
                     std::string& out) {
    if (!text(j, ptr, key, out)) return false;
    // Only a name that is present can fail here; an absent one passes even when out is empty.
    if (j.contains(key) && out.empty()) return fail(at(ptr, key), "a name cannot be empty");
    return true;
}

bool JsonCheck::text(const json& j, const std::string& ptr, std::string_view key,
                     std::string& out) {
    // contains is also false when j is no object, so such a value would pass as an absent key
    // unless object was checked before.
    if (!j.contains(key)) return true;
    const json& v = j[std::string(key)];
    if (!v.is_string())
        return fail(at(ptr, key), "expected a text in double quotes, found " + describe(v));
    out = v.get<std::string>();
    return true;
}

bool JsonCheck::boolean(const json& j, const std::string& ptr, std::string_view key, bool& out) {
    if (!j.contains(key)) return true;
    const json& v = j[std::string(key)];
    if (!v.is_boolean()) return fail(at(ptr, key), "expected true or false, found " + describe(v));
    out = v.get<bool>();
    return true;
}

bool JsonCheck::read_number(const json& v, const std::string& ptr, float& out) {
    if (!v.is_number()) return fail(ptr, "expected a number, found " + describe(v));
    double x = v.get<double>();
    // 3.0e38 lies just under the largest float, about 3.4e38, so the cast below cannot overflow.
    if (!std::isfinite(x) || std::fabs(x) > 3.0e38)
        return fail(ptr, "number out of range: " + describe(v));
    out = static_cast<float>(x);
    return true;
}

bool JsonCheck::number(const json& j, const std::string& ptr, std::string_view key, float& out,
                       float min, float max, std::string_view range_text) {
    if (!j.contains(key)) return true;
    const std::string p = at(ptr, key);
    float x = 0;
    if (!read_number(j[std::string(key)], p, x)) return false;
    // Both ends are allowed, and out is written only after the test, so a refused number leaves
    // the caller's default in place.
    if (x < min || x > max)
        return fail(p, "expected " + std::string(range_text) + ", found " +
                           describe(j[std::string(key)]));
    out = x;
    return true;
}

bool JsonCheck::integer(const json& j, const std::string& ptr, std::string_view key, int& out) {
    if (!j.contains(key)) return true;
    const json& v = j[std::string(key)];
    if (!v.is_number_integer())
        return fail(at(ptr, key), "expected a whole number, found " + describe(v));
    // Large unsigned values are caught before the signed read, where 18446744073709551615 would
    // turn into -1 and pass the range test.
    if (v.is_number_unsigned() &&
        v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
        return fail(at(ptr, key), "number out of range: " + describe(v));
    long long x = v.get<long long>();
    if (x < INT_MIN || x > INT_MAX)
        return fail(at(ptr, key), "number out of range: " + describe(v));
    out = static_cast<int>(x);
    return true;
}

bool JsonCheck::read_vec3(const json& v, const std::string& ptr, Vec3& out) {
    if (!v.is_array() || v.size() != 3)
        return fail(ptr, "expected a list of 3 numbers, found " + describe(v));
    // Components are stored as they are read, so a bad third number leaves the first two already
    // changed.
    for (size_t i = 0; i < 3; ++i)
        if (!read_number(v[i], at(ptr, i), out[static_cast<int>(i)])) return false;
    return true;
}

} // namespace veltrane::detail
