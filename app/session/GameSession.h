#pragma once
// A played run of the game, with or without a window: a new process's state, the progress
// store in the data folder, and the start scene (or mission) loaded. Ending the session
// unloads the scene and closes the store.
#include "app/session/CommandLine.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace veltrane {

class PrefsStore;

class GameSession {
public:
    GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // False when the start scene or mission cannot be started (the reason is written to `out`
    // or, for a scene that cannot be read, to the log).
    bool start(const LaunchOptions& options, std::ostream& out);
    const std::string& scene() const { return scene_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }

private:
    std::filesystem::path data_dir_;
    std::unique_ptr<PrefsStore> store_;
    std::string scene_;
};

} // namespace veltrane
