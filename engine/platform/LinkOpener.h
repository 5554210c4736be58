#pragma once
// Opens web and store pages and mail links with the desktop's opener. Only `https:` addresses,
// `mailto:` links and the store's own scheme pass; `javascript:`, `file:`, `intent:`,
// `content:`, `data:` and anything else, and any text with spaces or control characters, are
// refused with a log line that does not repeat the address. The opener is started without a
// shell: the address is one argument of its own. Without a window nothing is started; the
// addresses are recorded instead.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class LinkOpener {
public:
    // Starts argv[0] (found on PATH) with the rest as its arguments; false if it could not.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // True once the opener was asked to open the address (or, headless, it was recorded).
    static bool open(std::string_view address);
    // "mailto:" + address + "?subject=…&body=…" with both texts percent-encoded; empty when
    // the address is not one plain mail address.
    static std::string mail_link(std::string_view address, std::string_view subject,
                                 std::string_view body);
    static bool open_mail(std::string_view address, std::string_view subject,
                          std::string_view body);

    // Whether the address starts with the scheme ("mailto:"), in any case: schemes are
    // case-insensitive, so every scheme rule must compare this way.
    static bool has_scheme(std::string_view address, std::string_view scheme);
    // Why an address would be refused, or empty when it would be opened.
    static std::string_view refusal(std::string_view address);

    // The store's own scheme, including its colon ("market:"); empty allows none.
    static void set_store_scheme(std::string scheme);
    static const std::string& store_scheme();

    // Headless (the default): record. The window sets the system spawner; tests set their own.
    static void set_spawner(Spawner spawner);
    static void record_only();
    // posix_spawn, no shell: each element of argv reaches the program as it is.
    static Spawner system_spawner();
    // The opener program, given the address as its only argument ("xdg-open").
    static void set_program(std::string program);

    // Addresses opened or recorded since the last reset, oldest first.
    static const std::vector<std::string>& opened();
    // After the system opener could not be started: a line the window shows for
    // `notice_seconds` of real time, so the player is not left with a button that did nothing.
    static constexpr const char* notice_text = "No program on this computer opens links";
    static constexpr double notice_seconds = 3;
    static std::string notice();
    static void reset();
};

} // namespace veltrane
