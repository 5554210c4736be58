#pragma once
// The content check of the mission table (`veltrane --headless --check-content`): for every
// authored mission, that its level template loads; that the level copy has its briefing camera
// start, its look-at point and its stand point (children 0, 1, 2); that every target (an object
// with DecreaseCounter) has a head, a box collider of its character, whose centre no body
// collider of that character encloses; that there are at least as many targets as the mission
// file counts; and that each target's head can be shot from the stand point: with the mission
// started as a returning player starts it, the briefing closed, the file's `shown_by_shot` object
// shot where it names one and its `visible_after` seconds played, the aiming camera turns onto the
// head within the mission's look limits and the ray from it reaches the head before anything else.
//
// Problems are lines naming the mission file, the level and the object, e.g.
// `missions/campaign/04.json: Level_5: target "Roof Guard 2": head hidden behind "Water Tank"
// from the stand point`.
#include <filesystem>
#include <string>
#include <vector>

namespace veltrane {

class ContentCheck {
public:
    // Checks the mission table in `table_folder` (a small table: its files 00, 01, ... of each
    // mode), or the game's own table when it is empty. The content folder must be in use.
    // Each mission is played in a process state of its own, as a scenario run is; the state is
    // left fresh afterwards. No problems means the table is clean.
    static std::vector<std::string> run(const std::filesystem::path& table_folder = {});
};

} // namespace veltrane
