/*
 * Checks addresses against a short list of allowed forms and hands the accepted ones to a system
 * program. open asks refusal for a reason, and only an empty reason lets the address reach
 * hand_over, which calls the spawner and records the address. Mail links are built from encoded
 * parts and then pass the same check as other addresses. The scheme, program, spawner, record and
 * failure notice live in one shared state, which reset puts back to its defaults.
 */
#include "engine/platform/LinkOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

extern char** environ;

namespace veltrane {
namespace {

constexpr size_t max_address_length = 2048;

struct OpenerState {
    std::string store_scheme = "market:";
    std::string program = "xdg-open";
    LinkOpener::Spawner spawner; // empty: record only
    std::vector<std::string> opened;
    // In unscaled time; -1 means that no notice is due.
    double notice_until = -1;
};

OpenerState& state() {
    static OpenerState s;
    return s;
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Letters, digits and the few marks a mail address needs; nothing that starts a query or a list.
bool plain_mail_address(std::string_view a) {
    size_t at = a.find('@');
    // Exactly one '@' with text on both sides; this also keeps `domain` non-empty for front() and
    // back() below.
    if (at == std::string_view::npos || at == 0 || at + 1 >= a.size() ||
        a.find('@', at + 1) != std::string_view::npos)
        return false;
    for (char ch : a) {
        // The cast matters: the character tests are undefined for negative char values.
        auto c = static_cast<unsigned char>(ch);
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '+' || c == '@'))
            return false;
    }
    std::string_view domain = a.substr(at + 1);
    return domain.find('.') != std::string_view::npos && domain.front() != '.' &&
           domain.back() != '.';
}

bool unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Works byte by byte, so '&' becomes "%26" and cannot start a new parameter, and a two-byte UTF-8
// letter becomes six ASCII characters.
std::string percent_encode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "%0D%0A"; // line breaks as mail expects them
            continue;
        }
        // Dropped because '\n' already writes both halves; "\r\n" thus gives one line break.
        if (c == '\r') continue;
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool encoded_value(std::string_view v) {
    for (size_t i = 0; i < v.size(); ++i) {
        auto c = static_cast<unsigned char>(v[i]);
        if (unreserved(c)) continue;
        // Both hex digits must lie within the value: "%41" passes, while "%4" at the end is
        // refused.
        if (c == '%' && i + 2 < v.size() && std::isxdigit(static_cast<unsigned char>(v[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(v[i + 2]))) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

// mailto:ADDRESS[?subject=…][&body=…], values percent-encoded, no other parameters.
bool valid_mail_link(std::string_view link) {
    // Skips "mailto:", so the caller must have matched that scheme first.
    std::string_view rest = link.substr(7);
    size_t q = rest.find('?');
    if (!plain_mail_address(rest.substr(0, q))) return false;
    if (q == std::string_view::npos) return true;
    std::string_view query = rest.substr(q + 1);
    bool seen_subject = false, seen_body = false;
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view param = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Refuses a trailing '&', as in "subject=Hi&", which the loop would otherwise end on
        // without notice.
        if (amp != std::string_view::npos && query.empty()) return false;
        size_t eq = param.find('=');
        if (eq == std::string_view::npos) return false;
        std::string_view key = param.substr(0, eq);
        // An unknown key also binds to seen_body here, but the next test refuses it before the
        // flag is set.
        bool& seen = key == "subject" ? seen_subject : seen_body;
        if ((key != "subject" && key != "body") || seen || !encoded_value(param.substr(eq + 1)))
            return false;
        seen = true;
    }
    return true;
}

bool valid_https(std::string_view a) {
    std::string_view rest = a.substr(8);
    size_t end = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, end);
    if (host.empty() || host.find('@') != std::string_view::npos) return false; // no user part
    for (char ch : host) {
        auto c = static_cast<unsigned char>(ch);
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':')) return false;
    }
    return true;
}

void log_refusal(std::string_view why) {
    Log::line(std::string("link opener: address refused (") + std::string(why) + ")");
}

// Expects an address that has passed refusal. Without a spawner nothing is started, yet the
// address is recorded and the call succeeds. With one, a false result or an exception counts as
// failure: the address is not recorded and the notice is shown for a while.
bool hand_over(std::string address) {
    OpenerState& s = state();
    bool ok = true;
    if (s.spawner) {
        try {
            // Program and address are separate arguments, so the address is never joined into a
            // command line.
            ok = s.spawner({s.program, address});
        } catch (...) {
            ok = false;
        }
        if (!ok) {
            Log::line("link opener: the system opener could not be started");
            s.notice_until = Time::unscaled_time + LinkOpener::notice_seconds;
        }
    }
    if (ok) s.opened.push_back(std::move(address));
    return ok;
}

} // namespace

bool LinkOpener::has_scheme(std::string_view address, std::string_view scheme) {
    return starts_with_nocase(address, scheme);
}

// Returns the reason for refusing, or an empty view when the address is accepted. The reasons are
// string literals, so the view stays valid after the call.
std::string_view LinkOpener::refusal(std::string_view a) {
    if (a.empty()) return "empty";
    if (a.size() > max_address_length) return "too long";
    for (char ch : a) {
        auto c = static_cast<unsigned char>(ch);
        // Runs before the scheme checks, so those see printable ASCII only. Encoded text passes,
        // since its bytes are already written as "%XX".
        if (c <= 0x20 || c >= 0x7f) return "space, control or non-ASCII character";
    }
    if (starts_with_nocase(a, "https://")) return valid_https(a) ? "" : "malformed web address";
    if (starts_with_nocase(a, "mailto:")) return valid_mail_link(a) ? "" : "malformed mail link";
    const std::string& store = state().store_scheme;
    // An empty store scheme switches store links off; without this test an empty prefix would
    // match every address. The scheme on its own, such as "market:", is refused.
    if (!store.empty() && starts_with_nocase(a, store))
        return a.size() > store.size() ? "" : "empty store link";
    return "scheme not allowed";
}

bool LinkOpener::open(std::string_view address) {
    std::string_view why = refusal(address);
    if (!why.empty()) {
        log_refusal(why);
        return false;
    }
    return hand_over(std::string(address));
}

// Returns an empty string for an unusable address. Empty parts are left out, and `sep` turns from
// '?' to '&' once a subject is written, so a body alone still starts with '?'.
std::string LinkOpener::mail_link(std::string_view address, std::string_view subject,
                                  std::string_view body) {
    if (!plain_mail_address(address)) return {};
    std::string link = "mailto:" + std::string(address);
    char sep = '?';
    if (!subject.empty()) {
        link += sep + std::string("subject=") + percent_encode(subject);
        sep = '&';
    }
    if (!body.empty()) link += sep + std::string("body=") + percent_encode(body);
    return link;
}

bool LinkOpener::open_mail(std::string_view address, std::string_view subject,
                           std::string_view body) {
    std::string link = mail_link(address, subject, body);
    if (link.empty()) {
        log_refusal("not one plain mail address");
        return false;
    }
    // The finished link is checked again because encoding can push a long body past
    // max_address_length.
    return open(link);
}

void LinkOpener::set_store_scheme(std::string scheme) {
    state().store_scheme = std::move(scheme);
}
const std::string& LinkOpener::store_scheme() {
    return state().store_scheme;
}

void LinkOpener::set_spawner(Spawner spawner) {
    state().spawner = std::move(spawner);
}
void LinkOpener::record_only() {
    // hand_over takes an empty spawner to mean that nothing is started.
    state().spawner = nullptr;
}

void LinkOpener::set_program(std::string program) {
    state().program = std::move(program);
}

LinkOpener::Spawner LinkOpener::system_spawner() {
    return [](const std::vector<std::string>& args) {
        if (args.empty()) return false;
        // Copied because posix_spawnp takes non-const char pointers; `raw` points into this copy,
        // which must stay unchanged until the call returns.
        std::vector<std::string> argv = args;
        std::vector<char*> raw;
        for (std::string& a : argv)
            raw.push_back(a.data());
        // The argument array must end with a null pointer.
        raw.push_back(nullptr);
        pid_t pid = 0;
        // Searches PATH for the program and uses no shell, so characters such as '&' or '?' in an
        // address have no special meaning.
        if (posix_spawnp(&pid, argv[0].c_str(), nullptr, nullptr, raw.data(), environ) != 0)
            return false;
        // The opener hands the address on and exits; reap it without holding up the frame.
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
        return true;
    };
}

std::string LinkOpener::notice() {
    // No timer clears the notice; it lapses once the clock reaches notice_until.
    return Time::unscaled_time < state().notice_until ? notice_text : "";
}

const std::vector<std::string>& LinkOpener::opened() {
    return state().opened;
}

// Also drops the spawner, so links are only recorded until set_spawner is called again.
void LinkOpener::reset() {
    OpenerState& s = state();
    s.opened.clear();
    s.spawner = nullptr;
    s.store_scheme = "market:";
    s.program = "xdg-open";
    s.notice_until = -1;
}

} // namespace veltrane
