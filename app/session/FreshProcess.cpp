/*
 * Brings process-wide state to a starting point, then gives it a data folder, settings and a
 * progress store for as long as the object lives. A failed constructor leaves its reason in error_
 * and no store in use, so callers check ok() before playing.
 */
#include "app/session/FreshProcess.h"

#include "app/session/SettingsFile.h"

#include "engine/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Notices.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/state/ProcessValues.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace veltrane {

void FreshProcess::reset_runtime() {
    EngineContext::reset();
    reset_process_values();
}

FreshProcess::FreshProcess(const std::filesystem::path& data_dir) {
    Log::set_echo(false);
    reset_runtime();
    Notices::reset();
    if (data_dir.empty()) {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "veltrane-scenario-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so afterwards pattern holds the
        // real folder name.
        if (ec || !mkdtemp(pattern.data())) {
            error_ = "cannot make a temporary data folder: " +
                     std::string(ec ? ec.message() : std::strerror(errno));
            return;
        }
        data_dir_ = pattern;
        // Set only once the folder exists, so the destructor never removes a folder the caller
        // named.
        temporary_ = true;
    } else {
        data_dir_ = prepare_data_dir(data_dir);
        if (data_dir_.empty()) {
            error_ = "cannot use the data folder \"" + data_dir.string() + "\"";
            return;
        }
        if (std::string held; !hold_data_dir(data_dir_, held)) {
            error_ = held;
            data_dir_.clear();
            return;
        }
    }
    EngineContext::reset_services(data_dir_);
    SettingsFile::use(data_dir_);
    store_ = PrefsStore::open(data_dir_ / store_file_name);
    Prefs::use(store_.get());
}

// Prefs lets go of the store before it is destroyed, and the store closes before its folder is
// removed.
FreshProcess::~FreshProcess() {
    Runtime::reset();
    Prefs::use(nullptr);
    store_.reset();
    if (temporary_) {
        std::error_code ec;
        std::filesystem::remove_all(data_dir_, ec);
    }
}

} // namespace veltrane
