#pragma once
// The commands of the scenario language by name. Every command and every expectation is one
// entry: a later part of the game plugs its command in by adding (or replacing) an entry,
// e.g. `aim` in `add_input_commands` once the look controller exists.
#include "app/headless/ScenarioParser.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class ScenarioRunner;

// One line being carried out: its arguments (the words after the command name, or after
// `expect NAME`) and the runner, which finds targets and runs frames.
struct ScenarioCall {
    ScenarioRunner& runner;
    const std::vector<ScenarioWord>& args;
    int line;
    bool in_until = false; // inside `until`: a target that names nothing is not yet there

    size_t count() const { return args.size(); }
    const std::string& arg(size_t i) const { return args.at(i).text; }
};

// What a command did: empty `error` when it was carried out.
struct CommandResult {
    std::string error;
    bool ok() const { return error.empty(); }
    static CommandResult done() { return {}; }
    static CommandResult fail(std::string why) { return {std::move(why)}; }
};

// What an expectation found. `Absent`: a target names nothing (a failure to carry out the
// command, except inside `until`, where it means "not yet").
struct ExpectResult {
    enum class Status { Holds, DoesNotHold, Absent, Error } status = Status::Error;
    std::string found; // what was found, in the words of a scenario
    std::string error; // for Absent and Error: what is wrong

    static ExpectResult check(bool holds, std::string found) {
        return {holds ? Status::Holds : Status::DoesNotHold, std::move(found), {}};
    }
    static ExpectResult absent(std::string why) { return {Status::Absent, {}, std::move(why)}; }
    static ExpectResult fail(std::string why) { return {Status::Error, {}, std::move(why)}; }
};

using CommandHandler = std::function<CommandResult(ScenarioCall&)>;
using ExpectHandler = std::function<ExpectResult(ScenarioCall&)>;

class CommandTable {
public:
    // Every command of the language: those that work today and, for those whose machinery
    // does not exist yet, entries that report "not available yet".
    static CommandTable standard();

    void add(std::string name, CommandHandler handler) {
        commands_[std::move(name)] = std::move(handler);
    }
    void add_expect(std::string name, ExpectHandler handler) {
        expects_[std::move(name)] = std::move(handler);
    }
    // A command of the language whose machinery is still to come.
    void add_pending(std::string name);
    void add_pending_expect(std::string name);

    const CommandHandler* command(std::string_view name) const;
    const ExpectHandler* expectation(std::string_view name) const;

private:
    std::map<std::string, CommandHandler, std::less<>> commands_;
    std::map<std::string, ExpectHandler, std::less<>> expects_;
};

// The groups that make up the standard table, one file each.
void add_state_commands(CommandTable& table); // prefs, static, set, enable, call, timescale, print
void add_time_commands(CommandTable& table);  // load, mission, frames, advance, advance-game
void add_expect_commands(
    CommandTable& table); // the expectations on state, interface, scene and log
void add_input_commands(
    CommandTable& table); // taps, pointers, sliders, drag, fire, keys, focus, ads
void add_service_expectations(CommandTable& table); // analytics events and advertising calls
void add_settings_commands(CommandTable& table);    // settings-file, expect settings

} // namespace veltrane
