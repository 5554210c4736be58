/*
 * Cuts the text into plain, opening and closing tokens, pairs the tags, then builds the runs with
 * a stack of colours. Pairing has to finish first, because whether an opening tag counts depends
 * on what comes after it. Tokens are views into the caller's text and live only during the call;
 * the runs own their strings.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace veltrane {
namespace {

constexpr std::string_view open_prefix = "<color=#";
constexpr std::string_view close_tag = "</color>";

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An opening tag at the start of `s`: its length and colour.
std::optional<std::pair<size_t, Color>> opening_tag(std::string_view s) {
    if (!s.starts_with(open_prefix)) return std::nullopt;
    const size_t digits_at = open_prefix.size();
    const size_t end = s.find('>', digits_at);
    if (end == std::string_view::npos) return std::nullopt;
    const size_t digits = end - digits_at;
    // Only RRGGBB and RRGGBBAA pass. The even count also keeps the pairwise reads below inside the
    // digits.
    if (digits != 6 && digits != 8) return std::nullopt;
    // Alpha starts at 1, so a six-digit colour is opaque.
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < digits; i += 2) {
        const int hi = hex_value(s[digits_at + i]), lo = hex_value(s[digits_at + i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, about 0.5.
        channel[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    return std::pair{end + 1, Color{channel[0], channel[1], channel[2], channel[3]}};
}

struct Token {
    enum class Kind { Text, Open, Close } kind;
    std::string_view raw;
    Color color;
    bool matched = false;
};

} // namespace

std::vector<TextRun> parse_rich_text(std::string_view text, Color base) {
    std::vector<Token> tokens;
    size_t text_start = 0;
    auto flush_text = [&](size_t end) {
        if (end > text_start)
            tokens.push_back({Token::Kind::Text, text.substr(text_start, end - text_start), {}});
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (auto open = opening_tag(rest)) {
            flush_text(i);
            tokens.push_back({Token::Kind::Open, rest.substr(0, open->first), open->second});
            i += open->first;
            text_start = i;
        } else if (rest.starts_with(close_tag)) {
            flush_text(i);
            tokens.push_back({Token::Kind::Close, rest.substr(0, close_tag.size()), {}});
            i += close_tag.size();
            text_start = i;
        } else {
            // `text_start` stays where it is, so a '<' that opens no known tag remains part of the
            // pending text.
            ++i;
        }
    }
    flush_text(text.size());

    // Pair closing tags with the nearest open one; whatever stays unpaired shows literally.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Open)
            open.push_back(i);
        else if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
            // With two openings and one closing, the second opening is paired and the first shows
            // as written.
            tokens[open.back()].matched = tokens[i].matched = true;
            open.pop_back();
        }
    }

    std::vector<TextRun> runs;
    // `base` stays at the bottom: only paired tags push and pop, so the stack is never empty.
    std::vector<Color> colours{base};
    auto append = [&](std::string_view s) {
        if (s.empty()) return;
        // Unpaired tags take the current colour and so merge with the text around them.
        if (!runs.empty() && runs.back().color == colours.back())
            runs.back().text += s;
        else
            runs.push_back({std::string(s), colours.back()});
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Text || !t.matched)
            append(t.raw);
        else if (t.kind == Token::Kind::Open)
            colours.push_back(t.color);
        else
            colours.pop_back();
    }
    return runs;
}

} // namespace veltrane
