/*
 * Looks up a mode's objective lists in the current mission table on each call.
 */
#include "game/ui/ObjectiveTexts.h"

#include "game/missions/MissionTable.h"

namespace veltrane::objectives {

namespace {
// Returned by reference when there is no table, so it must outlive the call.
const std::vector<std::string> none;
} // namespace

const std::vector<std::string>& selection_screen(int mode) {
    const MissionTable* table = MissionTable::current();
    return table ? table->objectives(mode) : none;
}

const std::vector<std::string>& mission_screen(int mode) {
    const MissionTable* table = MissionTable::current();
    return table ? table->mission_objectives(mode) : none;
}

} // namespace veltrane::objectives
