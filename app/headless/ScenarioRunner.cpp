/*
 * Runs the lines of a scenario in order inside one FreshProcess and counts the expectations.
 * run_line handles `expect` and `until` itself and sends other names to the command table, whose
 * handlers get this runner and can step the game through it. An expectation that does not hold is
 * counted and the run goes on, while a command that fails ends it. The counts and the label belong
 * to the latest run_text call.
 */
#include "app/headless/ScenarioRunner.h"

#include "app/headless/ScenarioValue.h"
#include "app/session/FreshProcess.h"
#include "engine/core/Runtime.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace veltrane {

// Keeps a reference to `out`, so the stream must outlive the runner.
ScenarioRunner::ScenarioRunner(std::ostream& out, CommandTable commands)
    : out_(out), commands_(std::move(commands)) {}

int ScenarioRunner::run_file(const std::filesystem::path& file,
                             const std::filesystem::path& data_dir) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out_ << file.string() << ": cannot read the scenario file\n";
        // Returns before run_text, so no summary is printed and the counts of an earlier run
        // remain.
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    return run_text(text.str(), file.string(), data_dir);
}

int ScenarioRunner::run_text(std::string_view text, const std::string& file_label,
                             const std::filesystem::path& data_dir) {
    label_ = file_label;
    passed_ = failed_ = 0;
    bool carried_out = true;
    {
        // Lives for the whole loop and is destroyed at the end of this block, before the summary
        // is written.
        FreshProcess process(data_dir);
        if (!process.ok()) {
            out_ << label_ << ": " << process.error() << "\n";
            ++failed_;
            carried_out = false;
        } else {
            // The whole text is parsed first, but an unreadable line is reported only when its
            // turn comes, after the commands above it have run.
            for (const ScenarioLine& line : ScenarioParser::parse(text)) {
                CommandResult r = line.error.empty()
                                      ? run_line(line)
                                      : CommandResult::fail("cannot read the line: " + line.error);
                if (!r.ok()) {
                    report(line, r.error);
                    ++failed_;
                    carried_out = false;
                    break;
                }
            }
        }
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return failed_ == 0 && carried_out ? 0 : 1;
}

void ScenarioRunner::report(const ScenarioLine& line, const std::string& message) {
    out_ << label_ << ":" << line.number << ": ";
    // The words of an unreadable line may be incomplete, so only the message is shown.
    if (line.error.empty()) out_ << line.text() << ": ";
    out_ << message << "\n";
}

CommandResult ScenarioRunner::run_line(const ScenarioLine& line) {
    // front() needs at least one word. parse keeps a line without words only when it has an error,
    // and run_text does not pass those here.
    const std::string& name = line.words.front().text;
    if (line.words.front().quoted) return CommandResult::fail("a command name is never quoted");
    if (name == "expect") return run_expect(line);
    if (name == "until") return run_until(line);
    const CommandHandler* handler = commands_.command(name);
    if (!handler) return CommandResult::fail("unknown command");
    std::vector<ScenarioWord> args(line.words.begin() + 1, line.words.end());
    ScenarioCall call{*this, args, line.number};
    return (*handler)(call);
}

// Checks once and steps no frames itself. `expect` calls it a single time, `until` once per frame,
// and `in_until` tells the handler which of them is asking.
ExpectResult ScenarioRunner::evaluate(const std::vector<ScenarioWord>& words, int line,
                                      bool in_until) {
    if (words.empty()) return ExpectResult::fail("what to expect is missing");
    const ExpectHandler* handler = commands_.expectation(words.front().text);
    if (!handler || words.front().quoted)
        return ExpectResult::fail("unknown expectation " +
                                  ScenarioParser::quote({words.front().text, true}));
    std::vector<ScenarioWord> args(words.begin() + 1, words.end());
    ScenarioCall call{*this, args, line, in_until};
    return (*handler)(call);
}

CommandResult ScenarioRunner::run_expect(const ScenarioLine& line) {
    std::vector<ScenarioWord> words(line.words.begin() + 1, line.words.end());
    ExpectResult r = evaluate(words, line.number, false);
    switch (r.status) {
    case ExpectResult::Status::Holds:
        ++passed_;
        return CommandResult::done();
    // Counted here and returned as done, so run_text neither stops nor counts it again.
    case ExpectResult::Status::DoesNotHold:
        ++failed_;
        out_ << label_ << ":" << line.number << ": expected " << ScenarioParser::join(words)
             << ", found " << r.found << "\n";
        return CommandResult::done();
    // An absent target ends the run here, whereas run_until keeps waiting for it to appear.
    case ExpectResult::Status::Absent:
    case ExpectResult::Status::Error:
        break;
    }
    return CommandResult::fail(r.error);
}

CommandResult ScenarioRunner::run_until(const ScenarioLine& line) {
    const auto& w = line.words;
    // The shortest form has four words: until, one expectation word, within and the seconds.
    // Testing the size first keeps size() - 2 from wrapping round.
    if (w.size() < 4 || w[w.size() - 2].text != "within")
        return CommandResult::fail("usage: until EXPECTATION... within SECONDS");
    double seconds = 0;
    if (!parse_scenario_decimal(w.back().text, seconds) || seconds < 0)
        return CommandResult::fail("within takes seconds (a number of 0 or more), not " +
                                   ScenarioParser::quote(w.back()));
    // Drops the command name and the last two words: `until A B within 2` leaves A B.
    std::vector<ScenarioWord> words(w.begin() + 1, w.end() - 2);
    // Rounded because the float step is not exactly 1/60: 2 seconds divides to just under 120 and
    // would truncate to 119.
    const long limit = std::lround(seconds / frame_seconds);
    // Checks before stepping, so 0 seconds gives one check and no frame, and a limit of 120 gives
    // up to 121 checks around 120 frames.
    for (long frame = 0;; ++frame) {
        ExpectResult r = evaluate(words, line.number, true);
        if (r.status == ExpectResult::Status::Error) return CommandResult::fail(r.error);
        if (r.status == ExpectResult::Status::Holds) return CommandResult::done();
        if (frame >= limit) {
            std::string found =
                r.status == ExpectResult::Status::Absent ? "nothing (" + r.error + ")" : r.found;
            return CommandResult::fail("did not hold within " + ScenarioParser::quote(w.back()) +
                                       " s, found " + found);
        }
        run_frames(1);
    }
}

TargetResolver ScenarioRunner::resolver() const {
    // Built anew on each call from the scene active at that moment, so a later call follows a
    // scene change.
    return TargetResolver(Runtime::active_scene());
}

void ScenarioRunner::run_frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Each frame advances by the same fixed step, whatever time really passes. The hook is
        // tested first because calling an empty std::function throws.
        Runtime::frame(frame_seconds);
        if (after_frame_) after_frame_();
    }
}

void ScenarioRunner::run_input_frame(const std::function<void()>& queue) {
    // Queued before the frame, not from a hook of its input step: the input step's own hook
    // may run first and would leave the event for the frame after.
    queue();
    run_frames(1);
}

} // namespace veltrane
