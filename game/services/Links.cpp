/*
 * Resolves link names to addresses from a JSON settings file and passes them to the platform's
 * opener. The first lookup loads the file, and the result stays in one static object that all the
 * methods share. One refused entry rejects the whole file, so callers see fully checked settings
 * or none. An unknown name and an address left empty both come back as an empty string, which the
 * opening methods log and turn into false.
 */
#include "game/services/Links.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/data/ContentFolder.h"
#include "engine/platform/LinkOpener.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace veltrane {

namespace {

using nlohmann::json;

// The pointer is the place in the JSON document, empty when the document itself is at fault.
struct Problem {
    std::string pointer;
    std::string what;
};

// Stops at the first problem. The outputs are filled along the way and may be partly set on
// failure, so the caller must pass scratch objects.
bool read_links(const json& root, std::string& support_mail,
                std::map<std::string, std::string, std::less<>>& links, Problem& problem) {
    if (!root.is_object()) {
        problem = {"", "expected an object"};
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        // An unknown key is refused rather than skipped, so a misspelt "link" is reported instead
        // of silently losing every address.
        if (key != "support_mail" && key != "links" && key != "note") {
            problem = {pointer_step(key), "unknown key (expected support_mail, links or note)"};
            return false;
        }
    }
    if (auto it = root.find("support_mail"); it != root.end()) {
        if (!it->is_string()) {
            problem = {"/support_mail", "expected a mail address as a string"};
            return false;
        }
        support_mail = it->get<std::string>();
        // Building a link with no subject or body serves as the address check; an empty result
        // means it was not accepted.
        if (LinkOpener::mail_link(support_mail, "", "").empty()) {
            problem = {"/support_mail", "not one plain mail address"};
            return false;
        }
    }
    if (auto it = root.find("links"); it != root.end()) {
        if (!it->is_object()) {
            problem = {"/links", "expected an object of named addresses"};
            return false;
        }
        for (const auto& [name, value] : it->items()) {
            const std::string at = "/links" + pointer_step(name);
            if (name.empty()) {
                problem = {at, "a link needs a name"};
                return false;
            }
            if (!value.is_string()) {
                problem = {at, "expected an address as a string"};
                return false;
            }
            const std::string address = value.get<std::string>();
            if (address.empty()) continue; // left unset: what uses it (a promotion) stays hidden
            if (LinkOpener::has_scheme(address, "mailto:")) {
                problem = {at, "mail goes through support_mail, not a link"};
                return false;
            }
            if (std::string_view why = LinkOpener::refusal(address); !why.empty()) {
                problem = {at, "address refused (" + std::string(why) + ")"};
                return false;
            }
            links.emplace(name, address);
        }
    }
    return true;
}

// Joins label, place and reason, as in "label: /links/shop: expected an address as a string". An
// empty pointer drops the middle part.
std::string message(std::string_view label, const Problem& p) {
    std::string out(label);
    if (!p.pointer.empty()) out += ": " + p.pointer;
    out += ": " + p.what;
    return out;
}

} // namespace

Links::Settings& Links::state() {
    static Settings s;
    return s;
}

Links::Settings& Links::settings() {
    Settings& s = state();
    if (s.loaded) return s;
    // Set before reading, so a missing or refused file is reported once and not read again at each
    // lookup.
    s.loaded = true;
    std::ifstream in(content_folder() / std::string(file_label), std::ios::binary);
    if (!in) {
        Log::line(std::string(file_label) + ": missing; the game goes on without links");
        return s;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!load_text(text.str(), file_label, error))
        Log::line(error + "; the game goes on without links");
    return state();
}

bool Links::load_text(std::string_view text, std::string_view label, std::string& error) {
    Settings& s = state();
    // The old settings go before parsing starts, so a failed load leaves none rather than the
    // earlier ones. Marking them loaded keeps the next lookup from reading the file over this
    // text.
    s = Settings{};
    s.loaded = true;
    json root;
    if (!parse_json_text(text, label, root, error)) return false;
    // Filled apart and moved into place only after every check has passed.
    Settings read;
    read.loaded = true;
    Problem problem;
    if (!read_links(root, read.support_mail, read.links, problem)) {
        error = message(label, problem);
        return false;
    }
    s = std::move(read);
    return true;
}

// The next lookup reads the file again.
void Links::reset() {
    state() = Settings{};
}

// Returns a copy, so the caller's string outlives a reset or reload.
std::string Links::address(std::string_view name) {
    const Settings& s = settings();
    auto it = s.links.find(name);
    return it == s.links.end() ? std::string() : it->second;
}

bool Links::open(std::string_view name) {
    const std::string where = address(name);
    if (where.empty()) {
        Log::line("links: no address for " + std::string(name));
        return false;
    }
    // A refusal by the opener returns false with no line logged here.
    if (!LinkOpener::open(where)) return false;
    Log::line("links: opened " + std::string(name));
    return true;
}

std::string Links::mail_link(std::string_view subject, std::string_view body) {
    const Settings& s = settings();
    // Without a support address the link is empty, which open_mail reports as a failure.
    if (s.support_mail.empty()) return {};
    return LinkOpener::mail_link(s.support_mail, subject, body);
}

bool Links::open_mail(std::string_view subject, std::string_view body) {
    const std::string link = mail_link(subject, body);
    if (link.empty()) {
        Log::line("links: no support mail address");
        return false;
    }
    if (!LinkOpener::open(link)) return false;
    Log::line("links: opened the support mail");
    return true;
}

} // namespace veltrane
