/*
 * Reads the missions of the three modes from numbered JSON files, checks them strictly and hands
 * their values to the components of a scene. MissionTable::read walks each mode's files from 00
 * upwards and EntryReader checks one document; the first problem ends the whole read with a
 * message that names the file. current() keeps the result for the folder it came from, a failure
 * included. fill_scene gathers the components that want mission data and then fills their lists,
 * in which the position is the mission index.
 */
#include "game/missions/MissionTable.h"

#include "engine/EngineContext.h"
#include "engine/core/DeveloperOverrides.h"
#include "engine/core/JsonText.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "game/levels/HandAnimationScript.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_briefing_script.h"
#include "game/outcome/CompleteMissionAnimatedScore.h"
#include "game/outcome/GameStat.h"
#include "game/state/GameMode.h"
#include "game/weapon/SettingFOVforBulletCam.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace veltrane {

namespace {

using nlohmann::json;

// The mode number is the index into this array, into the table's own arrays and into by_mode in
// fill_loader, so the order has to agree in all of them.
constexpr std::array<const char*, 3> mode_folders{"campaign", "arcade", "brave"};

// Keys every mode's file may hold, and the keys of one mode only.
constexpr std::array<const char*, 15> shared_keys{"authored",
                                                  "level",
                                                  "objective",
                                                  "objective_in_mission",
                                                  "target",
                                                  "briefing",
                                                  "briefing_detail",
                                                  "look",
                                                  "targets",
                                                  "visible_after",
                                                  "note",
                                                  "fail_reason",
                                                  "sky",
                                                  "shown_by_shot",
                                                  "lost_target_reason"};
// A key has to stand in one of the two lists to be accepted and needs its own line in read() to
// have an effect. "note" is accepted and not read, which leaves room for a remark in the file.
constexpr std::array<const char*, 5> campaign_keys{"reward", "headline", "target_photo",
                                                   "split_view", "bullet_camera_far"};

bool is_one_of(std::string_view key, const auto& keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

std::string file_name(int mode, int index) {
    char name[16];
    // Two digits at least: index 7 gives "07.json", 12 gives "12.json". The longest int has ten
    // digits, which with ".json" and the closing zero just fills the 16 characters. The mode is
    // used as an index unchecked, so it must be 0, 1 or 2.
    std::snprintf(name, sizeof name, "%02d.json", index);
    return std::string("missions/") + mode_folders[static_cast<size_t>(mode)] + "/" + name;
}

// Reads one file; false with `error` "<file>: <pointer>: <problem>".
class EntryReader {
public:
    // Keeps references to both, so they must outlive the reader. The entry's file and mode have to
    // be set beforehand: messages begin with the file, and the mode decides which keys are
    // allowed.
    EntryReader(MissionEntry& entry, std::string& error) : entry_(entry), error_(error) {}

    // Stops at the first problem and may then leave the entry half filled, so a caller should use
    // it just when this returns true. An absent optional key leaves the entry's default in place.
    bool read(const json& doc) {
        if (!doc.is_object()) return refuse("", "expected a mission as an object of keys");
        // Keys are checked before values, so a misspelt optional key is reported instead of
        // quietly leaving its default in force.
        for (const auto& item : doc.items())
            if (!known(item.key())) return false;
        if (!flag(doc, "authored", entry_.authored)) return false;
        if (!text(doc, "objective", entry_.objective, true)) return false;
        if (!text(doc, "objective_in_mission", entry_.objective_in_mission, false)) return false;
        // "authored" is read above because it decides what is required here. A mission that is not
        // authored needs its objective but may not name a level, and a target or briefing in its
        // file is accepted without being copied.
        if (entry_.authored) {
            if (!text(doc, "level", entry_.level, true) ||
                !text(doc, "target", entry_.target, true) ||
                !text(doc, "briefing", entry_.briefing, true) ||
                !text(doc, "briefing_detail", entry_.briefing_detail, true))
                return false;
        } else if (doc.contains("level")) {
            return refuse("/level", "a mission that is not authored names no level");
        }
        if (!look(doc)) return false;
        if (!whole(doc, "targets", 1, 1000, entry_.targets)) return false;
        if (!number(doc, "visible_after", 0, 600, entry_.visible_after)) return false;
        if (!text(doc, "shown_by_shot", entry_.shown_by_shot, false)) return false;
        if (!optional_text(doc, "fail_reason", entry_.fail_reason)) return false;
        if (!optional_text(doc, "lost_target_reason", entry_.lost_target_reason)) return false;
        if (!sky(doc)) return false;
        // No refusal is needed for the other modes: known() has already turned these keys away
        // there.
        if (entry_.mode == campaign_mode) {
            if (!whole(doc, "reward", 0, 1000000, entry_.reward)) return false;
            if (!optional_text(doc, "headline", entry_.headline)) return false;
            if (!text(doc, "target_photo", entry_.target_photo, false)) return false;
            if (!flag(doc, "split_view", entry_.split_view)) return false;
            // Stored just when the key is present, so that fill_scene can tell a chosen distance
            // from none. The lower bound keeps it above zero.
            if (doc.contains("bullet_camera_far")) {
                float far = 0;
                if (!number(doc, "bullet_camera_far", 0.01f, 100000, far)) return false;
                entry_.bullet_camera_far = far;
            }
        }
        return true;
    }

private:
    // Returns false so that a check can return it directly. An angle out of range reads
    // "missions/campaign/04.json: /look/0: expected a number from -360 to 360"; an empty pointer
    // means the document as a whole and is left out.
    bool refuse(const std::string& pointer, const std::string& problem) {
        error_ = entry_.file + ": " + (pointer.empty() ? "" : pointer + ": ") + problem;
        return false;
    }

    bool known(const std::string& key) {
        const std::string at = "/" + key;
        if (is_one_of(key, shared_keys)) {
            // The key is in the shared list because two modes use it, so the campaign has to be
            // excluded separately.
            if (key == "fail_reason" && entry_.mode == campaign_mode)
                return refuse(at,
                              "a campaign mission fails for the reason of its rule; fail_reason "
                              "belongs to arcade and brave heart missions");
            return true;
        }
        if (is_one_of(key, campaign_keys)) {
            if (entry_.mode == campaign_mode) return true;
            return refuse(at, "\"" + key +
                                  "\" is read by the campaign key level_num in every mode, "
                                  "so it is set in the campaign files only");
        }
        return refuse(at, "unknown key \"" + key + "\"");
    }

    bool text(const json& doc, const char* key, std::string& out, bool required) {
        auto it = doc.find(key);
        // A missing key passes when it is optional and leaves `out` alone; when it is required,
        // the right-hand side runs, writes the message and gives false.
        if (it == doc.end())
            return !required || refuse("", std::string("a mission needs \"") + key + "\"");
        if (!it->is_string()) return refuse(std::string("/") + key, "expected a text");
        out = it->get<std::string>();
        // An optional text may be empty, a required one may not.
        if (required && out.empty())
            return refuse(std::string("/") + key, "expected a text that is not empty");
        return true;
    }

    bool optional_text(const json& doc, const char* key, std::optional<std::string>& out) {
        if (!doc.contains(key)) return true;
        std::string value;
        // The key may be left out, but once it is there it must hold a text that is not empty,
        // hence the required check. The local value keeps `out` unset when that check fails.
        if (!text(doc, key, value, true)) return false;
        out = std::move(value);
        return true;
    }

    bool flag(const json& doc, const char* key, bool& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return true;
        // Strictly a JSON boolean: 0, 1 or "true" are refused.
        if (!it->is_boolean()) return refuse(std::string("/") + key, "expected true or false");
        out = it->get<bool>();
        return true;
    }

    bool to_number(const json& j, const std::string& at, double lo, double hi, double& out) {
        if (!j.is_number()) return refuse(at, "expected a number");
        out = j.get<double>();
        // Both bounds belong to the range. `out` has been written by now even if the value is
        // refused, so the callers pass a local and copy it after success.
        if (!std::isfinite(out) || out < lo || out > hi)
            return refuse(at, "expected a number from " + trimmed(lo) + " to " + trimmed(hi));
        return true;
    }

    bool number(const json& doc, const char* key, double lo, double hi, float& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return true;
        double value = 0;
        if (!to_number(*it, std::string("/") + key, lo, hi, value)) return false;
        out = static_cast<float>(value);
        return true;
    }

    bool whole(const json& doc, const char* key, int lo, int hi, int& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return true;
        const std::string at = std::string("/") + key;
        double value = 0;
        if (!to_number(*it, at, lo, hi, value)) return false;
        // Tested by value and not by JSON type: 3.0 is taken as 3, while 3.5 is refused. The range
        // check before it keeps the cast below within int.
        if (value != std::floor(value)) return refuse(at, "expected a whole number");
        out = static_cast<int>(value);
        return true;
    }

    bool look(const json& doc) {
        auto it = doc.find("look");
        if (it == doc.end()) return true;
        // Exactly two values, or none at all: one angle alone would leave the other limit to the
        // default.
        if (!it->is_array() || it->size() != 2)
            return refuse("/look", "expected [least, greatest] horizontal look angles in degrees");
        double lo = 0, hi = 0;
        if (!to_number((*it)[0], "/look/0", -360, 360, lo) ||
            !to_number((*it)[1], "/look/1", -360, 360, hi))
            return false;
        // Equal angles are allowed and pin the view. Nothing is stored before both have passed, so
        // the entry does not end up with one new and one old limit.
        if (lo > hi) return refuse("/look", "the least angle is greater than the greatest");
        entry_.look_min = static_cast<float>(lo);
        entry_.look_max = static_cast<float>(hi);
        return true;
    }

    bool sky(const json& doc) {
        auto it = doc.find("sky");
        if (it == doc.end()) return true;
        static constexpr std::array<std::pair<const char*, SkyPreset>, 4> names{
            {{"clear", SkyPreset::Clear},
             {"overcast", SkyPreset::Overcast},
             {"dusk", SkyPreset::Dusk},
             {"night", SkyPreset::Night}}};
        // A value that is no text and a text outside the table both end at the same message below,
        // which has to be extended along with the table.
        if (it->is_string())
            for (const auto& [name, preset] : names)
                if (*it == name) {
                    entry_.sky = preset;
                    return true;
                }
        return refuse("/sky", "expected \"clear\", \"overcast\", \"dusk\" or \"night\"");
    }

    static std::string trimmed(double v) {
        std::ostringstream out;
        // Stream output drops trailing zeros, so a limit reads 600 and not 600.000000, and 0.01f
        // reads 0.01.
        out << v;
        return out.str();
    }

    MissionEntry& entry_;
    std::string& error_;
};

bool read_file(const std::filesystem::path& path, std::string& text) {
    std::error_code ec;
    // The error code version reports trouble as false instead of throwing, and a folder of that
    // name does not pass as a file.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    // Catches a file that exists but did not open. An empty file does pass, with an empty text,
    // and is left to the JSON parser; `text` is touched on success alone.
    if (!in || in.bad()) return false;
    text = out.str();
    return true;
}

bool parse_entry(std::string_view text, MissionEntry& entry, std::string& error) {
    json doc;
    if (!parse_json_text(text, entry.file, doc, error, true)) return false;
    return EntryReader(entry, error).read(doc);
}

// `read` is kept apart from `table` so that a failed read is remembered too: the table is then
// empty, the message stays, and the disk is not tried again for that folder.
struct Cache {
    std::filesystem::path folder;
    bool read = false;
    std::optional<MissionTable> table;
    std::string error;
};

Cache& cache() {
    return EngineContext::keep<Cache>();
}

const std::vector<std::string>& none() {
    // Static because callers get a reference, which must outlive this call.
    static const std::vector<std::string> empty;
    return empty;
}

template <class T> void put(std::vector<T>& list, size_t index, T value, const T& filler) {
    // Grows the list to reach the index: a value put at 3 in an empty list leaves the filler at 0,
    // 1 and 2. Missions after the last value get no slot, so the list can be shorter than the
    // mission count. The value, filler and element types must match exactly for the template to be
    // deduced.
    if (list.size() <= index) list.resize(index + 1, filler);
    list[index] = std::move(value);
}

bool fill_loader(mission_briefing_script& loader, const MissionTable& table, std::string& error) {
    // Pointers to the loader's own lists, so one loop can fill the three sets of fields.
    struct Lists {
        std::vector<TemplateRef>* levels;
        std::vector<std::string>*targets, *briefings, *details;
        std::vector<float>*mins, *maxs;
    };
    // Stands in mode order: campaign, arcade, brave heart.
    const std::array<Lists, 3> by_mode{{
        {&loader.Levels, &loader.Texts_target, &loader.short_briefing_strings,
         &loader.detail_briefing_strings, &loader.minX, &loader.maxX},
        {&loader.Levels_arcade, &loader.Texts_target_arcade, &loader.short_briefing_strings_arcade,
         &loader.detail_briefing_strings_arcade, &loader.minX_arcade, &loader.maxX_arcade},
        {&loader.Levels_brave, &loader.Texts_target_brave, &loader.short_briefing_strings_brave,
         &loader.detail_briefing_strings_brave, &loader.minX_brave, &loader.maxX_brave},
    }};
    for (int mode = 0; mode < 3; ++mode) {
        const Lists& l = by_mode[static_cast<size_t>(mode)];
        // Emptied first, so filling the same loader again replaces the missions instead of adding
        // them a second time.
        l.levels->clear();
        l.targets->clear();
        l.briefings->clear();
        l.details->clear();
        l.mins->clear();
        l.maxs->clear();
        for (const MissionEntry& m : table.missions(mode)) {
            TemplateRef level;
            level.name = m.level;
            // Only the mission about to be played is read: a scene load reads one level, not
            // every level of the game (the content check reads them all).
            if (m.authored && mode == mission::game_mode() && m.index == mission::level_index()) {
                std::string problem;
                level.object = TemplateLibrary::get(m.level, problem);
                if (!level.object) {
                    // The lists are partly filled at this point; the caller gives the scene up on
                    // false.
                    error = m.file + ": /level: " + problem;
                    return false;
                }
            }
            // The six lists get one element per mission, authored or not, with empty texts where
            // the file has none. Skipping one would shift the later missions against their index.
            l.levels->push_back(level);
            l.targets->push_back(m.target);
            l.briefings->push_back(m.briefing);
            l.details->push_back(m.briefing_detail);
            l.mins->push_back(m.look_min);
            l.maxs->push_back(m.look_max);
        }
    }
    return true;
}

void fill_reasons(GameStat& stat, const MissionTable& table) {
    // A mission without a reason of its own keeps the innocent's, as past the list's end.
    const std::string innocent(GameStat::innocent_reason);
    auto reasons = [&](int mode) {
        std::vector<std::string> list;
        for (const MissionEntry& m : table.missions(mode))
            if (m.fail_reason) put(list, static_cast<size_t>(m.index), *m.fail_reason, innocent);
        // If arcade mission 2 alone has a reason, the list is the innocent's text twice and then
        // that reason.
        return list;
    };
    // The campaign has no list here because its files may not hold fail_reason.
    stat.fail_reason_statements_arcade = reasons(arcade_mode);
    stat.fail_reason_statements_brave = reasons(brave_heart_mode);
}

} // namespace

std::optional<MissionTable> MissionTable::read(const std::filesystem::path& folder,
                                               const std::array<int, 3>* counts,
                                               std::string& error) {
    MissionTable table;
    for (int mode = 0; mode < 3; ++mode) {
        auto& list = table.modes_[static_cast<size_t>(mode)];
        // The files decide where the loop ends: it stops at the first number that cannot be read.
        // Without counts that is the normal end, so a file after a gap is not reached.
        for (int index = 0;; ++index) {
            MissionEntry entry;
            entry.mode = mode;
            entry.index = index;
            entry.file = file_name(mode, index);
            // With a count of 30, indices 0 to 29 are wanted and a missing one is an error; index
            // 30 must be missing, and a file there is an error as well.
            const bool wanted = counts && index < (*counts)[static_cast<size_t>(mode)];
            std::string text;
            // The entry's file name starts with "missions/" for the messages, while `folder`
            // already is that folder, so the prefix is cut off for the path.
            if (!read_file(folder / entry.file.substr(std::string_view("missions/").size()),
                           text)) {
                if (!wanted) break;
                error = entry.file + ": no such file (the " +
                        mode_folders[static_cast<size_t>(mode)] + " table holds " +
                        std::to_string((*counts)[static_cast<size_t>(mode)]) + " missions)";
                return std::nullopt;
            }
            if (counts && !wanted) {
                error = entry.file + ": one mission more than the " +
                        mode_folders[static_cast<size_t>(mode)] + " table holds (" +
                        std::to_string((*counts)[static_cast<size_t>(mode)]) + ")";
                return std::nullopt;
            }
            if (!parse_entry(text, entry, error)) return std::nullopt;
            // The texts are copied before the entry is moved into the list, since the move may
            // leave its strings empty. The three lists grow together and share the index.
            table.objectives_[static_cast<size_t>(mode)].push_back(entry.objective);
            table.mission_objectives_[static_cast<size_t>(mode)].push_back(
                entry.mission_objective());
            list.push_back(std::move(entry));
        }
    }
    return table;
}

bool MissionTable::read_entry_text(std::string_view text, MissionEntry& entry, std::string& error) {
    // Reads a text that did not come from the folder; the caller sets the entry's mode and file
    // first, as the loop in read() does.
    return parse_entry(text, entry, error);
}

const MissionTable* MissionTable::current(std::string* error) {
    Cache& c = cache();
    const bool developer = !DeveloperOverrides::mission_table_folder.empty();
    const std::filesystem::path folder =
        developer ? std::filesystem::path(DeveloperOverrides::mission_table_folder)
                  : content_folder() / "missions";
    // Read again just when the folder changes, so an edited file in the same folder is not picked
    // up. A new read replaces the table, and pointers to missions taken from the old one no longer
    // hold.
    if (!c.read || c.folder != folder) {
        c.folder = folder;
        c.read = true;
        c.error.clear();
        c.table = read(folder, developer ? nullptr : &game_mission_counts, c.error);
    }
    // A remembered failure gives its message to later callers too; on success `error` is left
    // alone.
    if (!c.table && error) *error = c.error;
    return c.table ? &*c.table : nullptr;
}

const std::vector<MissionEntry>& MissionTable::missions(int mode) const {
    // An unknown mode gives an empty list, so loops over it do nothing and find() answers null.
    static const std::vector<MissionEntry> empty;
    return mode >= 0 && mode < 3 ? modes_[static_cast<size_t>(mode)] : empty;
}

const MissionEntry* MissionTable::find(int mode, int index) const {
    const auto& list = missions(mode);
    // The pointer leads into the table's own list and holds as long as that table does.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)]
                                                               : nullptr;
}

const std::vector<std::string>& MissionTable::objectives(int mode) const {
    return mode >= 0 && mode < 3 ? objectives_[static_cast<size_t>(mode)] : none();
}

const std::vector<std::string>& MissionTable::mission_objectives(int mode) const {
    return mode >= 0 && mode < 3 ? mission_objectives_[static_cast<size_t>(mode)] : none();
}

bool MissionTable::fill_scene(Scene& scene, std::string& error) {
    std::vector<mission_briefing_script*> loaders;
    std::vector<GameStat*> stats;
    std::vector<CompleteMissionAnimatedScore*> scores;
    std::vector<HandAnimationScript*> hands;
    std::vector<SettingFOVforBulletCam*> cameras;
    scene.visit([&](SceneObject& o) {
        for (const auto& owned : o.components()) {
            Behaviour* c = owned.get();
            // A component lands in the first list whose type fits, so a class derived from one of
            // these five would be filled like its base.
            if (auto* loader = dynamic_cast<mission_briefing_script*>(c))
                loaders.push_back(loader);
            else if (auto* stat = dynamic_cast<GameStat*>(c))
                stats.push_back(stat);
            else if (auto* score = dynamic_cast<CompleteMissionAnimatedScore*>(c))
                scores.push_back(score);
            else if (auto* hand = dynamic_cast<HandAnimationScript*>(c))
                hands.push_back(hand);
            else if (auto* camera = dynamic_cast<SettingFOVforBulletCam*>(c))
                cameras.push_back(camera);
        }
    });
    // A scene that wants no mission data succeeds without touching the table, so a broken mission
    // file does not stop it from loading.
    if (loaders.empty() && stats.empty() && scores.empty() && hands.empty() && cameras.empty())
        return true;
    const MissionTable* table = current(&error);
    if (!table) return false;

    std::vector<int> rewards;
    std::vector<std::string> photos;
    std::vector<float> far_planes;
    for (const MissionEntry& m : table->missions(campaign_mode)) {
        const auto at = static_cast<size_t>(m.index);
        // A reward is put for each campaign mission, so this list is complete; photos and
        // distances have gaps. If mission 2 alone sets a distance of 300, the far planes are 1000,
        // 1000, 300, and later missions lie past the end of the list.
        put(rewards, at, m.reward, 0);
        if (!m.target_photo.empty()) put(photos, at, m.target_photo, std::string());
        if (m.bullet_camera_far) put(far_planes, at, *m.bullet_camera_far, 1000.0f);
    }
    // Loaders go first because this is the one step after the table that can fail, when a level
    // template cannot be read; the other components are then still untouched.
    for (mission_briefing_script* loader : loaders)
        if (!fill_loader(*loader, *table, error)) return false;
    for (GameStat* stat : stats)
        fill_reasons(*stat, *table);
    for (CompleteMissionAnimatedScore* score : scores)
        score->LevelRewards = rewards;
    for (HandAnimationScript* hand : hands)
        hand->ImagesOfTarget = photos;
    for (SettingFOVforBulletCam* camera : cameras)
        camera->FOVForLevels = far_planes;
    return true;
}

const MissionEntry* find_mission(int mode, int index) {
    // Asks without an error text, so null stands for both a table that could not be read and a
    // mission that does not exist.
    const MissionTable* table = MissionTable::current();
    return table ? table->find(mode, index) : nullptr;
}

} // namespace veltrane
