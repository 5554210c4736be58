/*
 * Splits scenario text into numbered lines of words and writes words back as text. parse cuts at
 * line feeds and hands each piece to parse_line, which stops at the first thing it cannot read.
 * quote and join go the other way, adding quotes and backslashes where a word needs them.
 */
#include "app/headless/ScenarioParser.h"

#include <cstdint>

namespace veltrane {

namespace {
bool is_space(char c) {
    // Counting the carriage return as a space keeps it off the last word of a line that ends in CR
    // LF.
    return c == ' ' || c == '\t' || c == '\r';
}
} // namespace

std::string ScenarioLine::text() const {
    return ScenarioParser::join(words);
}

ScenarioLine ScenarioParser::parse_line(std::string_view line, int number) {
    ScenarioLine out;
    out.number = number;
    size_t i = 0;
    const size_t n = line.size();
    while (true) {
        while (i < n && is_space(line[i]))
            ++i;
        if (i >= n) break;
        // Tested only where a word starts, so a#b stays one word and `wait 2 # note` ends after
        // two words.
        if (line[i] == '#' && (i + 1 >= n || is_space(line[i + 1]) || out.words.empty())) break;
        ScenarioWord word;
        if (line[i] == '"') {
            word.quoted = true;
            size_t start = i++;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // `i` is already past the backslash, which makes it the backslash's 1-based
                    // column. Words read before an error stay in the result, so check `error`
                    // before using them.
                    if (i >= n || (line[i] != '"' && line[i] != '\\')) {
                        out.error = "column " + std::to_string(i) +
                                    ": only \\\" and \\\\ may follow a backslash";
                        return out;
                    }
                    // Taken without the closing-quote test, so an escaped quote does not end the
                    // word.
                    c = line[i++];
                }
                word.text.push_back(c);
            }
            if (!closed) {
                out.error = "column " + std::to_string(start + 1) + ": the quote is never closed";
                return out;
            }
            if (i < n && !is_space(line[i])) {
                out.error =
                    "column " + std::to_string(i + 1) + ": a space must follow a closing quote";
                return out;
            }
        } else {
            while (i < n && !is_space(line[i])) {
                if (line[i] == '"') {
                    out.error = "column " + std::to_string(i + 1) +
                                ": a quote inside a word (quote the whole word)";
                    return out;
                }
                word.text.push_back(line[i++]);
            }
        }
        // Reached for "" as well, so an empty quoted word still counts as an argument.
        out.words.push_back(std::move(word));
    }
    return out;
}

std::vector<ScenarioLine> ScenarioParser::parse(std::string_view text) {
    std::vector<ScenarioLine> lines;
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        // Counts blank and comment lines too, so that reported numbers agree with the file.
        ++number;
        ScenarioLine line = parse_line(text.substr(pos, end - pos), number);
        // The error test keeps a line whose very first word is unreadable and which therefore has
        // no words.
        if (!line.words.empty() || !line.error.empty()) lines.push_back(std::move(line));
        if (end == text.size()) break;
        pos = end + 1;
    }
    return lines;
}

std::string ScenarioParser::quote(const ScenarioWord& word) {
    // A word that was quoted stays quoted; otherwise the text "5" would be written like the number
    // 5.
    bool needs = word.quoted || word.text.empty();
    for (char c : word.text)
        if (is_space(c) || c == '"' || c == '\\') needs = true;
    if (!needs) return word.text;
    std::string out = "\"";
    for (char c : word.text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::string ScenarioParser::join(const std::vector<ScenarioWord>& words, size_t first,
                                 size_t last) {
    std::string out;
    // The range is half open and `last` may lie past the end: 1 and 3 on four words give the
    // second and third.
    for (size_t i = first; i < words.size() && i < last; ++i) {
        if (i > first) out.push_back(' ');
        out += quote(words[i]);
    }
    return out;
}

} // namespace veltrane
