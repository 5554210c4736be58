#pragma once
// The mission table: one small file per mission, `missions/<mode>/<NN>.json` in the content
// folder (campaign 00-34, arcade 00-13, brave 00-06). It holds what the game keeps per mission:
// the level template, the briefing and objective texts, the target line, the look limits, the
// target count, the failure reasons, and (campaign files only, because every mode reads them by
// the campaign key `level_num`) the reward, the success headline, the target photo and the split
// view. content/README.md describes every key.
//
// The table is read once and checked whole: a missing file, a wrong type or an unknown key
// refuses it with one message naming the file and the JSON pointer. Scenes read from files get
// the table's values in the design fields their components read (the level lists, the text
// lists, the look limits, the rewards, ...) before they go live, and the selection screen's
// mission buttons are built from it.
#include "engine/render/Light.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class Scene;

struct MissionEntry {
    int mode = 0;
    int index = 0;
    std::string file; // "missions/campaign/04.json", for messages

    // A mission whose level is not authored yet is shown as coming soon and never loaded.
    bool authored = true;
    std::string level; // level template; empty when not authored

    std::string objective;            // the selection screen's objective
    std::string objective_in_mission; // the mission screen's, where it is worded otherwise
    std::string target;               // the target line of the mission screen
    std::string briefing, briefing_detail;
    float look_min = -70, look_max = 70; // horizontal look limits, degrees
    int targets = -1;                    // targets to eliminate; -1 leaves the scene's count
    float visible_after = 0;             // play time after which the content check aims
    // An object of the level (its path from the level's root) the content check shoots once the
    // briefing is closed, before it waits `visible_after`: the car whose passengers are the
    // targets. Empty: nothing is shot.
    std::string shown_by_shot;
    std::optional<std::string> fail_reason;        // arcade and brave heart: a broken rule
    std::optional<std::string> lost_target_reason; // a lost target, or a goal the enemy reached
    std::optional<SkyPreset> sky;                  // the time of day and weather; none: the scene's

    // Campaign files only.
    int reward = 0;
    std::optional<std::string> headline;
    std::string target_photo;
    bool split_view = false;
    std::optional<float> bullet_camera_far;

    const std::string& mission_objective() const {
        return objective_in_mission.empty() ? objective : objective_in_mission;
    }
};

class MissionTable {
public:
    // Missions of each mode in the game's own table.
    static constexpr std::array<int, 3> game_mission_counts{35, 14, 7};

    // Reads the table in `folder` (its files are named "missions/..." in messages). With
    // `counts`, each mode must hold exactly that many files; without, a mode holds the files
    // 00, 01, ... that are there (small tables for tests).
    static std::optional<MissionTable> read(const std::filesystem::path& folder,
                                            const std::array<int, 3>* counts, std::string& error);

    // One mission file's text into `entry`, whose mode, index and file name are set; false with
    // `error` = "<file>: <place>: <problem>" (the fuzz target reads files this way).
    static bool read_entry_text(std::string_view text, MissionEntry& entry, std::string& error);

    // The table the game plays: the content folder's (or the developer table a scenario
    // names), read on first use and again when the folder changes; null with `error` set when
    // it was refused.
    static const MissionTable* current(std::string* error = nullptr);

    const std::vector<MissionEntry>& missions(int mode) const;
    // Null outside the mode's missions.
    const MissionEntry* find(int mode, int index) const;
    // Objectives by mission index, as the selection and mission screens type them.
    const std::vector<std::string>& objectives(int mode) const;
    const std::vector<std::string>& mission_objectives(int mode) const;

    // Fills the design fields of a scene being read (a scene finisher).
    static bool fill_scene(Scene& scene, std::string& error);

private:
    std::array<std::vector<MissionEntry>, 3> modes_;
    std::array<std::vector<std::string>, 3> objectives_, mission_objectives_;
};

// The current table's entry, or null (no table, another mode, an index outside the mode).
const MissionEntry* find_mission(int mode, int index);

} // namespace veltrane
