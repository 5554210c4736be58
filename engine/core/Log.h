#pragma once
// Diagnostic log: one line per call, written to stderr and kept in memory so that tests and
// scenario files can check what was said. Lines hold fixed text and numbers only.
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class Log {
public:
    static void line(std::string_view text);
    // Every line written since the last clear, oldest first (bounded; the oldest are dropped).
    static const std::vector<std::string>& lines();
    static bool contains(std::string_view text);
    static void clear();
    // Tests and the scenario runner silence stderr; the lines are still kept.
    static void set_echo(bool echo);
};

} // namespace veltrane
