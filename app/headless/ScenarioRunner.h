#pragma once
// Runs a scenario file against the real game without a window (the language is described in
// the project's scenario notes). Output: one line per expectation that fails
// ("FILE:LINE: expected WHAT, found WHAT"), one line for a command that cannot be carried out
// ("FILE:LINE: WORDS: WHY", after which the run stops), then "N passed, M failed"; a command
// that cannot be carried out counts as one failure.
//
// Commands reach the game through the runner: `resolver()` finds what a TARGET names in the
// active scene, `run_frames` steps the game, `run_input_frame` has an input event taken in the
// next frame's input step and runs that frame.
#include "app/headless/CommandTable.h"
#include "app/headless/TargetResolver.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace veltrane {

class ScenarioRunner {
public:
    static constexpr float frame_seconds = 1.0f / 60.0f;

    explicit ScenarioRunner(std::ostream& out, CommandTable commands = CommandTable::standard());

    // Each run starts as a new process would (see FreshProcess); `data_dir` empty means a new
    // temporary folder. The result is the exit status: 0 only when no expectation failed and
    // every command was carried out, 1 otherwise, 2 when the file cannot be read.
    int run_file(const std::filesystem::path& file, const std::filesystem::path& data_dir = {});
    int run_text(std::string_view text, const std::string& file_label,
                 const std::filesystem::path& data_dir = {});

    int passed() const { return passed_; }
    int failed() const { return failed_; }

    // For commands.
    TargetResolver resolver() const;
    void run_frames(int count);
    // Runs `queue` now, between frames, then runs one frame. `queue` hands its event to the
    // platform side (the input queue, the event system's queue, a service's call-backs), which
    // the frame's input step takes before any component sees the frame.
    void run_input_frame(const std::function<void()>& queue);
    // An expectation given as its words (name first) checked now.
    ExpectResult evaluate(const std::vector<ScenarioWord>& words, int line, bool in_until);
    std::ostream& out() { return out_; }
    // The scenario file as named for the run.
    const std::string& file_label() const { return label_; }

    // For a run shown in the window: `after_frame` runs after every game frame (it shows what the
    // frame drew), and `screenshot` writes the current picture to a PNG, returning what went
    // wrong or "".
    // Without them the run is headless and the `screenshot` command does nothing.
    void show_in_window(std::function<void()> after_frame,
                        std::function<std::string(const std::string&)> screenshot) {
        after_frame_ = std::move(after_frame);
        screenshot_ = std::move(screenshot);
    }
    std::string take_screenshot(const std::string& file) const {
        return screenshot_ ? screenshot_(file) : std::string();
    }
    const CommandTable& commands() const { return commands_; }

private:
    CommandResult run_line(const ScenarioLine& line);
    CommandResult run_expect(const ScenarioLine& line);
    CommandResult run_until(const ScenarioLine& line);
    void report(const ScenarioLine& line, const std::string& message);

    std::ostream& out_;
    CommandTable commands_;
    std::string label_;
    int passed_ = 0;
    int failed_ = 0;
    std::function<void()> after_frame_;
    std::function<std::string(const std::string&)> screenshot_;
};

} // namespace veltrane
