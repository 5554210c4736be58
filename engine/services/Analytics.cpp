/*
 * Checks, stores and appends analytics events. log_event() refuses names that are not fixed names,
 * puts the event in the in-memory list, then writes one JSON line if a folder is set. The counts
 * read only that list, so they do not depend on the file.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace veltrane {
namespace {

constexpr size_t max_name_length = 64;

struct AnalyticsState {
    std::filesystem::path folder;
    std::vector<AnalyticsEvent> events;
};

AnalyticsState& state() {
    static AnalyticsState s;
    return s;
}

// Accepts 1 to 64 characters; "level_up" passes, while "level up" and an empty text do not.
bool fixed_name(std::string_view n) {
    if (n.empty() || n.size() > max_name_length) return false;
    return std::all_of(n.begin(), n.end(), [](char ch) {
        // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        auto c = static_cast<unsigned char>(ch);
        return std::isalnum(c) || c == '_';
    });
}

} // namespace

void Analytics::set_data_dir(std::filesystem::path folder) {
    state().folder = std::move(folder);
}

bool Analytics::log_event(std::string_view name, std::string_view parameter, int value) {
    if (!fixed_name(name) || !fixed_name(parameter)) {
        Log::line("analytics: event refused (name or parameter is not a fixed name)");
        return false;
    }
    AnalyticsState& s = state();
    // Stored before the file is touched, so a failed write still returns true; false means only
    // that a name was refused.
    s.events.push_back({std::string(name), std::string(parameter), value});
    if (s.folder.empty()) return true;
    // Built whole, newline included, so that one write call appends the complete record.
    const std::string line =
        nlohmann::json{{"event", name}, {"parameter", parameter}, {"value", value}}.dump() + "\n";
    // Never through a link: the file is appended to in the player's folder, wherever it points.
    const int fd = ::open((s.folder / file_name).c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A short write counts as a failure. When open fails, write is skipped and errno is still the
    // one open set.
    const bool written =
        fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Saved at once, because close may overwrite errno before the ELOOP test below.
    const int err = errno;
    if (fd >= 0) ::close(fd);
    if (!written)
        Log::line(
            std::string("analytics: the event file could not be written") +
            (fd < 0 && err == ELOOP ? " (it is a symbolic link, which is not followed)" : "") +
            "; the event is kept in memory");
    return true;
}

const std::vector<AnalyticsEvent>& Analytics::events() {
    return state().events;
}

int Analytics::count(std::string_view name) {
    const auto& e = state().events;
    return int(
        std::count_if(e.begin(), e.end(), [&](const AnalyticsEvent& x) { return x.name == name; }));
}

int Analytics::count(std::string_view name, std::string_view parameter, int value) {
    const auto& e = state().events;
    return int(std::count_if(e.begin(), e.end(), [&](const AnalyticsEvent& x) {
        return x.name == name && x.parameter == parameter && x.value == value;
    }));
}

// Lines already in the file stay there.
void Analytics::reset() {
    state() = {};
}

} // namespace veltrane
