#pragma once
// The addresses the game opens, read from one settings file, `settings/links.json` in the
// content folder: named web and store links and the support mail address. No address is
// compiled in and none is built from stored keys or other input.
//
// The file is read once, at first use. A missing or damaged file is reported in one log line
// naming the file and the place, and the game goes on with no links at all; an address the
// link opener would refuse counts as damage. Log lines name settings, never addresses.
//
//   {"support_mail": "support@example.com",
//    "links": {"website": "https://example.com/", "game_store_page": "market://…", …},
//    "note": "free text for the writer"}
//
// With no game of ours to promote, the promotion links ship empty, so no promotion shows.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class Links {
public:
    static constexpr std::string_view file_label = "settings/links.json";

    // The address of the named link; empty when the file has none of that name or leaves it
    // empty (an empty address is how a link is left unset).
    static std::string address(std::string_view name);
    // Whether the named link has an address. A promotion whose link is unset is not shown.
    static bool is_set(std::string_view name) { return !address(name).empty(); }
    // Whether entry `index` of a list of link names names a link with an address.
    static bool is_set(const std::vector<std::string>& names, int index) {
        return index >= 0 && static_cast<size_t>(index) < names.size() &&
               is_set(names[static_cast<size_t>(index)]);
    }
    // Opens the named link with the link opener; false, with a log line naming the setting,
    // when there is no such link or it could not be opened.
    static bool open(std::string_view name);

    // "mailto:" + the support address + "?subject=…&body=…", both texts percent-encoded as a
    // mail link needs (space %20, "?" %3F, a line break %0D%0A); empty without a support address.
    static std::string mail_link(std::string_view subject, std::string_view body);
    static bool open_mail(std::string_view subject, std::string_view body);

    // Takes the links from a file's text instead of the file (tests, tools); on a problem
    // false with `error` = "<label>: <JSON pointer>: <problem>", and no links are kept.
    static bool load_text(std::string_view json, std::string_view label, std::string& error);
    // Forgets what was read; the next use reads the file again.
    static void reset();

private:
    struct Settings {
        bool loaded = false;
        std::string support_mail;
        std::map<std::string, std::string, std::less<>> links;
    };
    static Settings& state();    // as it stands
    static Settings& settings(); // read from the file at first use
};

} // namespace veltrane
