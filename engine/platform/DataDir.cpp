/*
 * Finds, creates and locks the folder that keeps the player's progress. The path from
 * default_data_dir may be empty, and prepare_data_dir turns that into a logged failure. The folder
 * has to exist before hold_data_dir is called, since opening the lock file does not create
 * parents.
 */
#include "engine/platform/DataDir.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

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
    // sysconf may return -1 for no fixed limit, hence the fallback size.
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

bool hold_data_dir(const fs::path& dir, std::string& error) {
    // Folders held by this process. A child made by fork() inherits the map but not the locks'
    // meaning, so entries of another process id do not count.
    static std::map<std::string, pid_t> held;
    std::error_code ec;
    fs::path key = fs::weakly_canonical(dir, ec);
    if (ec) key = dir;
    // Needed for repeated calls: a second open of the file would have its own flock and clash with
    // the one this process already has.
    if (auto it = held.find(key.string()); it != held.end() && it->second == getpid()) return true;
    const fs::path lock = dir / "instance.lock";
    // O_CLOEXEC keeps started programs from inheriting the descriptor, which would keep the lock
    // alive after the game ends.
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // flock needs no write access, so an existing lock file that cannot be written still serves.
    if (fd < 0) fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        Log::line("data folder " + dir.string() + ": no lock can be taken (" +
                  std::strerror(errno) + ")");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno.
        const int err = errno;
        ::close(fd);
        // Only a lock held elsewhere returns false; other failures are logged and the caller may
        // go on.
        if (err == EWOULDBLOCK) {
            error = "another copy of the game is already running with the data folder " +
                    dir.string() +
                    "; close it first (two copies would overwrite each other's progress)";
            return false;
        }
        Log::line("data folder " + dir.string() + ": no lock can be taken (" + std::strerror(err) +
                  ")");
        return true;
    }
    // Never closed: the lock lasts as long as the process.
    held[key.string()] = getpid();
    return true;
}

fs::path prepare_data_dir(const fs::path& dir) {
    if (dir.empty()) {
        Log::line("data folder: no home folder was found to keep progress in");
        return {};
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A separate code, so that the is_directory check does not overwrite the reason in `ec` that
    // is logged below.
    std::error_code kind;
    if (ec || !fs::is_directory(dir, kind)) {
        Log::line("data folder " + dir.string() + " cannot be created (" +
                  (ec ? ec.message() : std::string("a file has that name")) + ")");
        return {};
    }
    return dir;
}

} // namespace veltrane
