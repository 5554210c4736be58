/*
 * Fills the name-to-handler maps group by group and looks handlers up in them. A name added twice
 * keeps the later handler, so the order of the groups in standard() decides which entry wins.
 */
#include "app/headless/CommandTable.h"

namespace veltrane {

CommandTable CommandTable::standard() {
    CommandTable t;
    add_state_commands(t);
    add_time_commands(t);
    add_expect_commands(t);
    add_input_commands(t);
    add_service_expectations(t);
    add_settings_commands(t);
    return t;
}

void CommandTable::add_pending(std::string name) {
    add(std::move(name), [](ScenarioCall&) { return CommandResult::fail("not available yet"); });
}

void CommandTable::add_pending_expect(std::string name) {
    add_expect(std::move(name),
               [](ScenarioCall&) { return ExpectResult::fail("not available yet"); });
}

// The pointer leads into the map: null for an unknown name, otherwise good while the table lives.
const CommandHandler* CommandTable::command(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

const ExpectHandler* CommandTable::expectation(std::string_view name) const {
    auto it = expects_.find(name);
    return it == expects_.end() ? nullptr : &it->second;
}

} // namespace veltrane
