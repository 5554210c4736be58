/*
 * Turns the argument list into LaunchOptions in two stages. One pass over the arguments fills the
 * options and checks each value by itself; then a series of checks refuses combinations that do
 * not work together. Because the second stage waits until the whole list is read, the order of the
 * arguments does not matter. The first problem found ends the parse with a message in the error
 * text, and main relies on the combination checks when it picks a way to run.
 */
#include "app/session/CommandLine.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace veltrane {

// std::from_chars does not accept a leading plus, so one is skipped first; an empty text or a lone
// "+" is then refused. A number too large for int64_t fails through the error code, and trailing
// characters fail because the whole text must be used up. For "12x" the result is false although
// out already holds 12, so callers must not use out after a failure.
bool parse_whole_number(const std::string& text, int64_t& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    if (begin == end) return false;
    auto [p, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && p == end;
}

// The adjacent literals join into one string with static lifetime, so the caller has nothing to
// free.
const char* CommandLine::usage() {
    return "usage: veltrane [--headless] [--scenario FILE [--show]] [--data-dir DIR] "
           "[--content-dir DIR]\n"
           "                [--scene NAME] [--mission MODE INDEX] [--screenshot FILE.png --at "
           "SECONDS]\n"
           "                [--bench-frames N] [--first-frame]\n"
           "       veltrane --headless --check-content\n"
           "  --headless            run without a window\n"
           "  --scenario FILE       run a scenario file headless and report its expectations\n"
           "  --show                run the scenario in the window instead, drawing every frame; "
           "its\n"
           "                        screenshot lines write PNG files\n"
           "  --data-dir DIR        keep the progress store in DIR\n"
           "  --content-dir DIR     play the content in DIR (scenes/, templates/, missions/ ...) "
           "instead of\n"
           "                        the installed one\n"
           "  --scene NAME          start in this scene instead of \"Splash\"\n"
           "  --mission MODE INDEX  start a mission: MODE is campaign, arcade or brave (or range, "
           "without INDEX)\n"
           "  --screenshot FILE --at SECONDS\n"
           "                        play that many seconds of 1/60 s frames in the window, write "
           "it to FILE (PNG)\n"
           "                        and quit (paused game time counts too)\n"
           "  --bench-frames N      print the mean and 95th-percentile frame time over N frames "
           "and quit; with\n"
           "                        --scenario FILE --show, over the scenario's last N frames\n"
           "  --first-frame         print how many ms after start the first frame showed and quit\n"
           "  --check-content       check every authored mission of the mission table (its level, "
           "markers,\n"
           "                        targets and their heads, and that each head can be shot from "
           "the stand\n"
           "                        point); print one line per problem, exit 1 if there is any\n";
}

// Options are written as they are read, so after a false result they may be partly filled and must
// not be used. When an argument is repeated, the later value replaces the earlier one.
bool CommandLine::parse(const std::vector<std::string>& args, LaunchOptions& o,
                        std::string& error) {
    // Takes the argument after position i and moves i onto it, so the loop does not read it again
    // as an option. The end of the list, an empty text or anything starting with "--" counts as
    // missing: in "--scene --headless" the scene is missing. A single dash passes, so "-5" reaches
    // the number checks and gets their more exact message.
    auto value = [&](size_t& i, std::string& out, const std::string& what) {
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
            error = what + " is missing";
            return false;
        }
        out = args[++i];
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scenario") {
            if (!value(i, o.scenario, "the file after --scenario")) return false;
        } else if (a == "--check-content") {
            // Setting headless here as well lets the later window checks refuse --first-frame,
            // which the check-content test itself does not list.
            o.check_content = o.headless = true;
        } else if (a == "--show") {
            o.show = true;
        } else if (a == "--data-dir") {
            if (!value(i, o.data_dir, "the folder after --data-dir")) return false;
        } else if (a == "--content-dir") {
            if (!value(i, o.content_dir, "the folder after --content-dir")) return false;
        } else if (a == "--scene") {
            if (!value(i, o.scene, "the scene after --scene")) return false;
        } else if (a == "--mission") {
            if (!value(i, o.mission_mode, "the mode after --mission")) return false;
            // The range has no index, so the next argument is left to be read as an option of its
            // own.
            if (o.mission_mode == "range") continue;
            if (o.mission_mode != "campaign" && o.mission_mode != "arcade" &&
                o.mission_mode != "brave") {
                error = "--mission takes campaign, arcade, brave or range, not \"" +
                        o.mission_mode + "\"";
                return false;
            }
            std::string index;
            int64_t n = 0;
            if (!value(i, index, "the mission index after --mission " + o.mission_mode))
                return false;
            // The upper bound keeps the conversion to int below from changing the value:
            // 3000000000 fits int64_t but is above 2147483647, so it is refused.
            if (!parse_whole_number(index, n) || n < 0 || n > INT32_MAX) {
                error = "--mission " + o.mission_mode +
                        " takes a mission index of 0 or more, not \"" + index + "\"";
                return false;
            }
            o.mission_index = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(i, o.screenshot, "the file after --screenshot")) return false;
        } else if (a == "--at") {
            std::string seconds;
            if (!value(i, seconds, "the seconds after --at")) return false;
            char* end = nullptr;
            o.screenshot_at = std::strtod(seconds.c_str(), &end);
            // An unmoved end pointer means no number was read, and a leftover character means
            // something follows it, as in "5s". The negated comparison also refuses NaN, for which
            // every ordering comparison is false; infinity fails the upper limit.
            if (end == seconds.c_str() || *end != '\0' || !(o.screenshot_at >= 0) ||
                o.screenshot_at > 3600) {
                error = "--at takes seconds from 0 to 3600, not \"" + seconds + "\"";
                return false;
            }
        } else if (a == "--bench-frames") {
            std::string frames;
            int64_t n = 0;
            if (!value(i, frames, "the frame count after --bench-frames")) return false;
            // Zero is refused because a bench_frames of 0 in the options stands for no timing at
            // all.
            if (!parse_whole_number(frames, n) || n < 1 || n > 1000000) {
                error = "--bench-frames takes a count from 1 to 1000000, not \"" + frames + "\"";
                return false;
            }
            o.bench_frames = static_cast<int>(n);
        } else if (a == "--first-frame") {
            o.first_frame = true;
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    // From here on the whole list has been read, and only combinations are checked.
    if (o.check_content &&
        (!o.scenario.empty() || o.show || !o.scene.empty() || !o.mission_mode.empty() ||
         !o.screenshot.empty() || o.bench_frames > 0)) {
        error = "--check-content plays every mission itself: it takes no --scenario, --show, "
                "--scene, --mission, "
                "--screenshot or --bench-frames";
        return false;
    }
    if (!o.scenario.empty() && (!o.scene.empty() || !o.mission_mode.empty())) {
        error =
            "--scene and --mission do not go with --scenario (the scenario loads its own scenes)";
        return false;
    }
    // A scenario is refused here even with --show, since its own screenshot lines write the
    // pictures.
    if ((!o.screenshot.empty() || o.first_frame) && (o.headless || !o.scenario.empty())) {
        error = "--screenshot and --first-frame need the window (not --headless or --scenario)";
        return false;
    }
    // A shown scenario can set up what is timed (a zoomed scope, say): its last frames are.
    if (o.bench_frames > 0 && (o.headless || (!o.scenario.empty() && !o.show))) {
        error = "--bench-frames needs the window (not --headless, and --show with --scenario)";
        return false;
    }
    // main tests show before anything else and runs options.scenario straight away, so this check
    // is what guarantees there is a file to run.
    if (o.show && (o.scenario.empty() || o.headless)) {
        error = "--show runs a scenario in the window: it needs --scenario and no --headless";
        return false;
    }
    if (!o.scene.empty() && !o.mission_mode.empty()) {
        error = "--scene and --mission both name where to start; give one";
        return false;
    }
    return true;
}

} // namespace veltrane
