#pragma once
// Switches that only developer tools set (the scenario runner, the developer gallery); game
// code reads them and never writes them. Each scenario run starts with all of them cleared.
#include <string>
#include <string_view>

namespace veltrane {

class DeveloperOverrides {
public:
    // The mission loader copies this template instead of the one its mode and keys choose;
    // empty when the loader should choose as it does for a player.
    static inline std::string mission_template;

    // A folder holding a small mission table the game reads instead of its own (scenario
    // fixtures); empty for the game's table.
    static inline std::string mission_table_folder;

    // The firing-range template under content/dev, as named by `mission range`.
    static constexpr std::string_view firing_range = "FiringRange";

    static void clear() {
        mission_template.clear();
        mission_table_folder.clear();
    }
};

} // namespace veltrane
