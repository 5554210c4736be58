#include "engine/services/Analytics.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>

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

bool fixed_name(std::string_view n) {
    if (n.empty() || n.size() > max_name_length) return false;
    return std::all_of(n.begin(), n.end(), [](char ch) {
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
    s.events.push_back({std::string(name), std::string(parameter), value});
    if (s.folder.empty()) return true;
    nlohmann::json line = {{"event", name}, {"parameter", parameter}, {"value", value}};
    std::ofstream out(s.folder / file_name, std::ios::app);
    if (out) out << line.dump() << '\n';
    if (!out)
        Log::line("analytics: the event file could not be written; the event is kept in memory");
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

void Analytics::reset() {
    state() = {};
}

} // namespace veltrane
