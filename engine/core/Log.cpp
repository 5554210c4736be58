#include "engine/core/Log.h"

#include <cstdio>

namespace veltrane {
namespace {

constexpr size_t max_kept_lines = 20000;

struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void Log::line(std::string_view text) {
    LogState& s = state();
    if (s.lines.size() >= max_kept_lines)
        s.lines.erase(s.lines.begin(), s.lines.begin() + max_kept_lines / 2);
    s.lines.emplace_back(text);
    if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

const std::vector<std::string>& Log::lines() {
    return state().lines;
}

bool Log::contains(std::string_view text) {
    for (const std::string& l : state().lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    state().lines.clear();
}

void Log::set_echo(bool echo) {
    state().echo = echo;
}

} // namespace veltrane
