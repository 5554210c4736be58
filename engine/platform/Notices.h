#pragma once
// Messages to the player about the game's own files: progress that cannot be saved, a damaged
// store or settings file set aside. The window shows them over every screen; headless runs
// keep them for tests. Each notice has a subject: posting under a subject replaces its notice,
// so a problem that persists is said once, and clearing it takes the notice down.
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class Notices {
public:
    // `seconds` > 0: the notice goes after that much real time; otherwise it stays until cleared.
    static void post(std::string_view subject, std::string text, double seconds = 0);
    static void clear(std::string_view subject);
    // The texts to show now, oldest first.
    static std::vector<std::string> current();
    static void reset();
};

} // namespace veltrane
