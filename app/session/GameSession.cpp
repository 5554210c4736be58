/*
 * Starts a played run in a fixed order: content, fresh process state, mission table, data folder
 * and store, then the mission choice and the scene. Each step builds on the earlier ones; the
 * mission index, for one, is written through Prefs and so needs the store in use first.
 */
#include "app/session/GameSession.h"

#include "app/session/FreshProcess.h"
#include "app/session/GameContent.h"
#include "app/session/MissionLauncher.h"
#include "app/session/SettingsFile.h"
#include "engine/EngineContext.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/missions/MissionTable.h"

namespace veltrane {

GameSession::GameSession() = default;

// The body runs before store_ is destroyed, so the scene unloads with the store still open and
// Prefs is left with no dangling pointer.
GameSession::~GameSession() {
    Runtime::reset();
    Prefs::use(nullptr);
}

bool GameSession::start(const LaunchOptions& options, std::ostream& out) {
    if (std::string error; !use_game_content(error)) {
        out << "veltrane: the scene list cannot be read: " << error << "\n";
        return false;
    }
    FreshProcess::reset_runtime();
    // A damaged mission table is named once, before anything is played.
    std::string table_error;
    if (!MissionTable::current(&table_error)) {
        out << "veltrane: the mission table cannot be read: " << table_error << "\n";
        return false;
    }
    std::filesystem::path dir =
        options.data_dir.empty() ? default_data_dir() : std::filesystem::path(options.data_dir);
    if (!dir.empty()) dir = prepare_data_dir(dir);
    // Having no usable folder is not fatal: the game plays on without a store. A folder that
    // cannot be held, below, does stop the start.
    if (dir.empty()) {
        out << "veltrane: no data folder can be used; progress will not be kept\n";
    } else {
        if (std::string held; !hold_data_dir(dir, held)) {
            out << "veltrane: " << held << "\n";
            return false;
        }
        data_dir_ = dir;
        EngineContext::reset_services(dir);
        SettingsFile::use(dir);
        store_ = PrefsStore::open(dir / store_file_name);
        Prefs::use(store_.get());
    }

    scene_ = options.scene.empty() ? "Splash" : options.scene;
    std::string error;
    bool prepared = true;
    // A mission replaces the scene name chosen above, so this must come before loading.
    if (options.mission_mode == "range")
        prepared = MissionLauncher::prepare_range(scene_, error);
    else if (!options.mission_mode.empty())
        prepared =
            MissionLauncher::prepare(options.mission_mode, options.mission_index, scene_, error);
    if (!prepared) {
        out << "veltrane: cannot start the mission: " << error << "\n";
        return false;
    }
    // A scene that cannot be read has been named in the log by the runtime.
    return Runtime::load_scene_now(scene_, &error);
}

} // namespace veltrane
