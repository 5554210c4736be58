#include "engine/platform/DataDir.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace veltrane {
namespace {

namespace fs = std::filesystem;

fs::path absolute_from_env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    fs::path path(value);
    // Relative values are invalid for these variables and are ignored.
    return path.is_absolute() ? path : fs::path();
}

fs::path account_home() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    fs::path home(found->pw_dir);
    return home.is_absolute() ? home : fs::path();
}

} // namespace

fs::path default_data_dir() {
    if (fs::path data = absolute_from_env("XDG_DATA_HOME"); !data.empty()) return data / "veltrane";
    fs::path home = absolute_from_env("HOME");
    if (home.empty()) home = account_home();
    if (home.empty()) return {};
    return home / ".local" / "share" / "veltrane";
}

fs::path prepare_data_dir(const fs::path& dir) {
    if (dir.empty()) {
        Log::line("data folder: no home folder was found to keep progress in");
        return {};
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::error_code kind;
    if (ec || !fs::is_directory(dir, kind)) {
        Log::line("data folder " + dir.string() + " cannot be created (" +
                  (ec ? ec.message() : std::string("a file has that name")) + ")");
        return {};
    }
    return dir;
}

} // namespace veltrane
