#pragma once
// Sharing the game: the text goes to the clipboard (when a window is open; otherwise it is
// only recorded) and a notice says so. The text is plain: a fixed subject and body and the
// store address from a setting, nothing from the progress store.
#include <string>
#include <string_view>

namespace veltrane {

class Share {
public:
    static constexpr const char* notice_text = "Copied to the clipboard";

    // True when the text reached the clipboard (or, headless, was recorded).
    static bool share_text(std::string_view subject, std::string_view body);

    static const std::string& last_text();
    // The notice to show, empty when there is none; it stands for `notice_seconds` of real time.
    static std::string notice();
    static constexpr double notice_seconds = 2.5;
    static int share_count();
    static void reset();
};

} // namespace veltrane
