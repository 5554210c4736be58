#pragma once
// The analytics package: named events with one integer parameter, appended as JSON lines to
// `analytics.jsonl` in the data folder and kept in memory. Names are fixed texts of letters,
// digits and underscores (no identifiers, no free text); anything else is refused with a log
// line. A folder that cannot be written loses only the file copy.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

struct AnalyticsEvent {
    std::string name;
    std::string parameter;
    int value = 0;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class Analytics {
public:
    static constexpr const char* file_name = "analytics.jsonl";

    // Where events are appended from now on; empty keeps them in memory only.
    static void set_data_dir(std::filesystem::path folder);
    static bool log_event(std::string_view name, std::string_view parameter, int value);

    static const std::vector<AnalyticsEvent>& events();
    // How many events of that name (and, if given, with that parameter and value) were sent.
    static int count(std::string_view name);
    static int count(std::string_view name, std::string_view parameter, int value);
    static void reset(); // forgets the events and the folder
};

} // namespace veltrane
