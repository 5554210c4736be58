/*
 * Turns JSON text into a value, with errors that carry a label and, where known, a place, and
 * renders values back as short text for messages. Parsing takes up to three steps: scan looks over
 * the raw text first, the library then parses it, and on request DuplicateKeys follows the parse
 * through its callback. A failure comes back as false with a filled error string, also where the
 * library throws one of its own exceptions.
 */
#include "engine/core/JsonText.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace veltrane {

namespace {

using nlohmann::json;

std::string shortened(std::string_view s, size_t limit) {
    if (s.size() <= limit) return std::string(s);
    // The dots count toward the limit: 12 characters cut to 10 become 7 and "...". A limit of 3 or
    // less leaves only the dots. Lengths are in bytes.
    return std::string(s.substr(0, limit > 3 ? limit - 3 : 0)) + "...";
}

// What the parser would trip over later, found first with its place: the parser counts
// nesting on its own stack without limit, and reports an overflowing number without a place.
bool scan(std::string_view text, std::string_view label, std::string& error) {
    int depth = 0;
    size_t line = 1, line_start = 0;
    auto place = [&](size_t i) {
        // Columns count bytes from 1: with line_start at 20, index 26 is column 7.
        return std::string(label) + ": line " + std::to_string(line) + ", column " +
               std::to_string(i - line_start + 1) + ": ";
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            line_start = i + 1;
        } else if (c == '"') {
            // Skip the string; a line break inside one is the parser's error to report.
            for (++i; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i)
                if (text[i] == '\\') ++i;
            // Steps back so that the outer loop meets the line break itself and counts the line.
            if (i < text.size() && text[i] == '\n') --i;
        } else if (c == '[' || c == '{') {
            if (++depth > json_depth_limit) {
                error = place(i) + "nested more than " + std::to_string(json_depth_limit) +
                        " levels deep";
                return false;
            }
        } else if (c == ']' || c == '}') {
            // Unbalanced brackets are not judged here and may take depth below 0; the parser
            // reports them.
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            // Takes in any run of number characters, even a malformed one such as 1-2, which is
            // left for the parser to refuse.
            while (end < text.size() &&
                   (std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos))
                ++end;
            const std::string token(text.substr(i, end - i));
            const double x = std::strtod(token.c_str(), nullptr);
            // strtod gives infinity for a number too large for a double, such as 1e999.
            if (std::isinf(x)) {
                error = place(i) + "number out of range: " + shortened(token, 40);
                return false;
            }
            // The loop's own ++i then lands on the first character after the number.
            i = end - 1;
        }
    }
    return true;
}

// Watches the parse for a key written twice in one object: the parser would keep the last one
// silently, and a hand-edited file must not lose a value that way.
class DuplicateKeys {
public:
    // Keeps one frame for each open array or object, the innermost last. The result is always
    // true, since false would make the parser drop the element.
    bool on_event(json::parse_event_t event, const json& parsed) {
        using E = json::parse_event_t;
        switch (event) {
        case E::object_start:
            frames_.push_back({false});
            break;
        case E::array_start:
            frames_.push_back({true});
            break;
        case E::key: {
            Frame& f = frames_.back();
            f.key = parsed.get<std::string>();
            // Only the first repeat is recorded. In {"a":[{"b":1,"b":2}]} the outer frames give
            // "/a" and "/0", and the key itself completes "/a/0/b".
            if (!f.keys.insert(f.key).second && found_.empty()) {
                for (size_t i = 0; i + 1 < frames_.size(); ++i)
                    found_ += frames_[i].is_array ? "/" + std::to_string(frames_[i].index)
                                                  : pointer_step(frames_[i].key);
                found_ += pointer_step(f.key);
                duplicate_ = f.key;
            }
            break;
        }
        case E::object_end:
        case E::array_end:
            frames_.pop_back();
            // Comes after the pop, because the closed array or object is itself an element of the
            // frame around it.
            element_done();
            break;
        case E::value:
            element_done();
            break;
        }
        return true;
    }
    bool found() const { return !duplicate_.empty(); }
    const std::string& pointer() const { return found_; }
    const std::string& key() const { return duplicate_; }

private:
    struct Frame {
        bool is_array;
        size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };
    void element_done() {
        // A value at the top level has no frame around it, and inside an object the key gives the
        // place, so only arrays count.
        if (!frames_.empty() && frames_.back().is_array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
    std::string found_, duplicate_;
};

// "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..." as
// "<label>: line 3, column 7: invalid JSON: syntax error ...".
std::string parser_message(std::string_view label, const std::string& what) {
    size_t at = what.find(" at line ");
    size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    if (colon != std::string::npos)
        return std::string(label) + ": " + what.substr(at + 4, colon - at - 4) +
               ": invalid JSON: " + what.substr(colon + 2);
    size_t start = what.find("] ");
    return std::string(label) +
           ": invalid JSON: " + (start == std::string::npos ? what : what.substr(start + 2));
}

void describe_into(const json& j, std::string& out, size_t budget) {
    // budget is measured against all of out, not this value alone. Stopping early may leave
    // brackets open, which does no harm: out is then longer than the limit and describe_json cuts
    // its end off.
    if (out.size() > budget) return;
    switch (j.type()) {
    case json::value_t::array: {
        out += '[';
        bool first = true;
        for (const json& item : j) {
            if (out.size() > budget) return;
            if (!first) out += ',';
            first = false;
            describe_into(item, out, budget);
        }
        out += ']';
        return;
    }
    case json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& item : j.items()) {
            if (out.size() > budget) return;
            if (!first) out += ',';
            first = false;
            // A key goes through the string case to be quoted and escaped; budget + 1 characters
            // are enough to overrun the budget.
            describe_into(json(shortened(item.key(), budget + 1)), out, budget);
            out += ':';
            describe_into(item.value(), out, budget);
        }
        out += '}';
        return;
    }
    case json::value_t::string: {
        const std::string& s = j.get_ref<const std::string&>();
        // Cut before rendering; a cut inside a character is replaced, not thrown over.
        out += json(s.size() > budget ? s.substr(0, budget + 1) : s)
                   .dump(-1, ' ', false, json::error_handler_t::replace);
        return;
    }
    default:
        out += j.dump();
        return;
    }
}

} // namespace

bool parse_json_text(std::string_view text, std::string_view label, json& out, std::string& error,
                     bool refuse_duplicate_keys) {
    // Must come before the parse, which would otherwise already have gone down into text nested
    // too deeply.
    if (!scan(text, label, error)) return false;
    DuplicateKeys duplicates;
    try {
        if (refuse_duplicate_keys)
            out = json::parse(text.begin(), text.end(),
                              [&](int, json::parse_event_t event, json& parsed) {
                                  return duplicates.on_event(event, parsed);
                              });
        else
            out = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error = parser_message(label, e.what());
        return false;
    }
    // out has been assigned by now, so callers must go by the result and not by out.
    if (duplicates.found()) {
        error = std::string(label) + ": " + duplicates.pointer() + ": key \"" + duplicates.key() +
                "\" is written twice";
        return false;
    }
    return true;
}

std::string describe_json(const json& j, size_t limit) {
    std::string out;
    describe_into(j, out, limit);
    // With a limit of 5, [1,2,3] is rendered in full and then cut to "[1...".
    return shortened(out, limit);
}

std::string pointer_step(std::string_view key) {
    // Escapes as JSON Pointer asks, one character at a time so that no escape is escaped again:
    // a/b~c becomes "/a~1b~0c".
    std::string out = "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

} // namespace veltrane
