#pragma once
// Puts the process where a newly started one is, for one scenario run: no scene, time 0 at
// scale 1, every process-wide value at its start value, developer overrides cleared, the
// random generator seeded with 0, the log emptied and silent, and an empty progress store in
// a new temporary folder (or the store of `data_dir` when one is named). Leaving the scope
// unloads the scene, closes the store and removes the temporary folder.
#include <filesystem>
#include <memory>
#include <string>

namespace veltrane {

class PrefsStore;

class FreshProcess {
public:
    explicit FreshProcess(const std::filesystem::path& data_dir = {});
    ~FreshProcess();
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;

    // False when the data folder could not be made; `error` says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }

    // The start of a new process without touching the store (used by both the scenario
    // runner and the plain headless run).
    static void reset_runtime();

private:
    std::filesystem::path data_dir_;
    std::unique_ptr<PrefsStore> store_;
    bool temporary_ = false;
    std::string error_;
};

} // namespace veltrane
