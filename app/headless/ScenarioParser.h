#pragma once
// Reading scenario files: one command a line, words separated by spaces, a word with spaces in
// double quotes (`\"` and `\\` inside). A comment starts at a `#` that begins the line or
// stands alone as a word (`# note`); a word such as `#Criminal` is a tag, not a comment.
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

struct ScenarioWord {
    std::string text;
    bool quoted = false;
    friend bool operator==(const ScenarioWord&, const ScenarioWord&) = default;
};

struct ScenarioLine {
    int number = 0;                  // 1-based line of the file
    std::vector<ScenarioWord> words; // the command and its arguments
    std::string error;               // not empty: the line cannot be read, and says why

    // The words as they would be written again (quoted where needed).
    std::string text() const;
};

class ScenarioParser {
public:
    // One entry per line that holds a command (or cannot be read); blank and comment-only
    // lines are left out.
    static std::vector<ScenarioLine> parse(std::string_view text);
    static ScenarioLine parse_line(std::string_view line, int number);
    // A word as it would be written in a scenario: quoted when it holds spaces, quotes,
    // backslashes or is empty, or was quoted.
    static std::string quote(const ScenarioWord& word);
    static std::string join(const std::vector<ScenarioWord>& words, size_t first = 0,
                            size_t last = SIZE_MAX);
};

} // namespace veltrane
