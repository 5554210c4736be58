// The expectations on what the game told the platform services: analytics events and the
// calls of its advertising layer.
#include "app/headless/CommandTable.h"
#include "app/headless/ScenarioArgs.h"
#include "engine/services/AdCallRecord.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace veltrane {

namespace {

using X = ExpectResult;

// Puts a count into words for the failure texts below: 1 gives "1 time", while 0 and 2 give "0
// times" and "2 times".
std::string times(int n) {
    return n == 1 ? "1 time" : std::to_string(n) + " times";
}

// Distinct entries in first-seen order with how often each came, e.g.
// "level 4 (1 time), level 5 (2 times)".
std::string summary(const std::vector<std::string>& entries) {
    // A vector keeps the entries in the order they were first met, which a sorted map would lose.
    // The price is a linear search per entry.
    std::vector<std::pair<std::string, int>> seen;
    for (const std::string& e : entries) {
        auto it =
            std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == e; });
        if (it == seen.end())
            seen.emplace_back(e, 1);
        else
            ++it->second;
    }
    std::string out;
    // The separator depends on whether out already holds text, so the first entry gets none and an
    // empty list gives an empty string.
    for (const auto& [entry, n] : seen)
        out += (out.empty() ? "" : ", ") + entry + " (" + times(n) + ")";
    return out;
}

// How often the event was sent with each parameter and value.
std::string sent_as(const std::string& name) {
    // Parameter and value are joined into one text, so summary() merges two sends only if both
    // agree: "level 4" and "level 5" stay apart.
    std::vector<std::string> entries;
    for (const AnalyticsEvent& e : Analytics::events())
        if (e.name == name) entries.push_back(e.parameter + " " + std::to_string(e.value));
    return summary(entries);
}

// An optional COUNT argument: -1 when it is left out.
bool read_count(ScenarioCall& call, size_t i, int64_t& count, std::string& e) {
    // The marker is set before the early return, so a left-out COUNT reads as -1. A typed negative
    // number is refused below and cannot pass for the marker. The upper bound is INT_MAX because
    // the counts it is compared with are ints.
    count = -1;
    if (call.count() <= i) return true;
    if (!ScenarioArgs::read_int(call, i, count, e)) return false;
    if (count < 0 || count > INT_MAX) {
        e = "a count is a whole number of 0 or more, not " + ScenarioParser::quote(call.args[i]);
        return false;
    }
    return true;
}

// A negative want means no COUNT was given, and one occurrence or more is enough. Otherwise the
// match is exact: with have 2, want -1 holds, want 2 holds, and want 1 or 0 does not.
bool count_holds(int have, int64_t want) {
    return want < 0 ? have > 0 : have == want;
}

X analytics(ScenarioCall& call) {
    std::string e;
    int64_t value = 0, want = -1;
    // The order of this chain matters: the argument count is checked before arguments 2 and 3 are
    // read, and the first step that fails leaves its message in e.
    if (!ScenarioArgs::expect_count(call, 3, 4, "expect analytics \"EVENT\" PARAM N [COUNT]", e) ||
        !ScenarioArgs::read_int(call, 2, value, e) || !read_count(call, 3, want, e))
        return X::fail(e);
    // Checked before the cast to int below. Otherwise a value such as 4294967297 would be narrowed
    // to another number and could match an event it does not name.
    if (value < INT_MIN || value > INT_MAX)
        return X::fail("an event's value is a 32-bit whole number");
    const int have = Analytics::count(call.arg(0), call.arg(1), static_cast<int>(value));
    std::string found = times(have);
    // When the event went out, but not with this parameter and value, the message lists what was
    // sent, so a wrong value can be told from an event that never came.
    if (have == 0 && Analytics::count(call.arg(0)) > 0)
        found += " (sent as " + sent_as(call.arg(0)) + ")";
    return X::check(count_holds(have, want), found);
}

X no_analytics(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 1, 1, "expect no-analytics \"EVENT\"", e))
        return X::fail(e);
    // Asks by name alone, so a send counts whatever its parameter and value were. The text then
    // lists those sends, to show what broke the expectation.
    const int have = Analytics::count(call.arg(0));
    std::string found = times(have);
    if (have > 0) found += " (sent as " + sent_as(call.arg(0)) + ")";
    return X::check(have == 0, found);
}

X ads(ScenarioCall& call) {
    std::string e;
    int64_t want = -1;
    if (!ScenarioArgs::expect_count(call, 1, 2, "expect ads OPERATION [COUNT]", e) ||
        !read_count(call, 1, want, e))
        return X::fail(e);
    const int have = AdCallRecord::count(call.arg(0));
    std::string found = times(have);
    // With no match, the recorded calls are listed, which shows a misspelt OPERATION at once. For
    // COUNT 0 the check still holds, and the list is just part of the text.
    if (have == 0 && !AdCallRecord::all().empty())
        found += " (the calls made: " + summary(AdCallRecord::all()) + ")";
    return X::check(count_holds(have, want), found);
}

// What the player sees of the advertising package: the full-screen advert or house card on top,
// else the banner, else nothing.
std::string advert_seen() {
    const AdOverlay& o = Ads::overlay();
    // The order gives the precedence: a shown overlay hides the banner from the answer, and a
    // house card is reported as "card" whatever format the overlay carries.
    if (o.shown) {
        if (o.house_card) return "card";
        switch (o.format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Video:
            return "video";
        case AdFormat::Rewarded:
            return "rewarded";
        // A shown overlay without a format is not reported as an advert; control leaves the switch
        // and the banner decides.
        case AdFormat::None:
            break;
        }
    }
    return Ads::banner_shown() ? "banner" : "none";
}

X advert(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(
            call, 1, 1, "expect advert none|banner|interstitial|video|rewarded|card", e))
        return X::fail(e);
    // These are the words advert_seen() can return, so the two lists must change together. A word
    // outside the list is reported as a mistake in the scenario rather than as a mismatch. The
    // search compares text, not pointers, since the argument is a std::string.
    static const char* const kinds[] = {"none",  "banner",   "interstitial",
                                        "video", "rewarded", "card"};
    if (std::find(std::begin(kinds), std::end(kinds), call.arg(0)) == std::end(kinds))
        return X::fail("expected none, banner, interstitial, video, rewarded or card, found " +
                       ScenarioParser::quote(call.args[0]));
    const std::string seen = advert_seen();
    return X::check(seen == call.arg(0), seen);
}

} // namespace

// The strings are the words that follow "expect" in a scenario, as in the usage texts passed to
// expect_count above.
void add_service_expectations(CommandTable& t) {
    t.add_expect("advert", advert);
    t.add_expect("analytics", analytics);
    t.add_expect("no-analytics", no_analytics);
    t.add_expect("ads", ads);
}

} // namespace veltrane
