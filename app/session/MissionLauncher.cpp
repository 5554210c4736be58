/*
 * Prepares a mission start by writing the state the mission scene will read, and hands back the
 * scene's name; loading it is left to the caller. A table links each mode name to its number and
 * scene.
 */
#include "app/session/MissionLauncher.h"

#include "engine/core/DeveloperOverrides.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Prefs.h"
#include "game/state/GameMode.h"

#include <nlohmann/json.hpp>

namespace veltrane {

namespace {

struct Mode {
    const char* name;
    int number;
    const char* scene;
};
// prepare uses the result of find_game_mode without a test, so each number here must be one that
// it knows.
constexpr Mode modes[] = {
    {"campaign", campaign_mode, "MyLevels"},
    {"arcade", arcade_mode, "MyLevels"},
    {"brave", brave_heart_mode, "MyLevelsairport"},
};

bool set_game_mode(int number, std::string& error) {
    const TypeInfo* selection = TypeInfo::find("MyLevelSelection");
    const StaticFieldInfo* field = nullptr;
    if (selection)
        for (const StaticFieldInfo& s : selection->statics)
            if (s.name == "game_mode_number") field = &s;
    // The field is looked up by name at run time, so a missing type, a missing field or one that
    // is not an integer ends with an error instead of a write.
    if (!field || field->type->kind != FieldKind::Int) {
        error =
            "MyLevelSelection.game_mode_number is not there (the mode selection is not built yet)";
        return false;
    }
    ReadContext ctx;
    if (!field->type->read(field->address, nlohmann::json(number), ctx, "")) {
        error = ctx.error.problem;
        return false;
    }
    return true;
}

} // namespace

bool MissionLauncher::prepare(std::string_view mode, int index, std::string& scene,
                              std::string& error) {
    for (const Mode& m : modes) {
        if (mode != m.name) continue;
        if (index < 0) {
            error = "a mission index is 0 or more";
            return false;
        }
        // Done before the index is stored, so a failure here leaves the saved preferences
        // untouched. For "arcade" and 3, the mode becomes arcade_mode, its selected_mission key
        // gets 3 and the scene is "MyLevels".
        if (!set_game_mode(m.number, error)) return false;
        Prefs::set_int(find_game_mode(m.number)->selected_mission, index);
        scene = m.scene;
        return true;
    }
    error = "the mode is campaign, arcade, brave or range, not \"" + std::string(mode) + "\"";
    return false;
}

bool MissionLauncher::prepare_range(std::string& scene, std::string&) {
    DeveloperOverrides::mission_template = std::string(DeveloperOverrides::firing_range);
    scene = "MyLevels";
    return true;
}

} // namespace veltrane
