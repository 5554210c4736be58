// The store on a machine that stops cooperating: a folder that takes no writes, a full disk, a
// link in place of the file.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Notices.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace veltrane;

// Matches by substring, so a test can quote a whole sentence or a fragment: "cannot be saved"
// covers that notice whatever reason follows it. With no current notices the answer is false.
bool notice_says(std::string_view part) {
    for (const std::string& n : Notices::current())
        if (n.find(part) != std::string::npos) return true;
    return false;
}

// The real file system with one difference while `full` is set: it fails writes the way the
// kernel does on a full disk (ENOSPC), so SQLite takes its own paths for that error.
class FullDisk {
public:
    // Read on each intercepted call, so flipping it takes effect at once, even for files that are
    // already open.
    static inline bool full = false;

    // Registers a copy of the default VFS as the new default, so a store opened afterwards goes
    // through it without naming it. A connection opened earlier keeps its own VFS, so call this
    // before PrefsStore::open.
    static void install() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "veltrane-full-disk";
        // SQLite allocates szOsFile bytes per open file. The wrapper sits at the front and the
        // real VFS's own file object directly behind it: with 8-byte pointers File takes 16 bytes,
        // so a real size of 120 would give 136.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = open;
        vfs_.xDelete = [](sqlite3_vfs*, const char* n, int s) {
            return real_->xDelete(real_, n, s);
        };
        vfs_.xAccess = [](sqlite3_vfs*, const char* n, int f, int* o) {
            return real_->xAccess(real_, n, f, o);
        };
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* n, int k, char* o) {
            return real_->xFullPathname(real_, n, k, o);
        };
        // SQLite asks for the system error after an I/O failure. The failures made here never
        // reach the kernel, so errno would hold something unrelated; ENOSPC supplies the reason
        // that the bare I/O error codes lack.
        vfs_.xGetLastError = [](sqlite3_vfs*, int n, char* o) {
            return full ? ENOSPC : real_->xGetLastError(real_, n, o);
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Makes the real VFS the default again before removing the wrapper. The tests close their
    // store first, since its open files still call through the wrapper.
    static void uninstall() {
        full = false;
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
    }

private:
    // SQLite sees only `base`, which must stay the first member so that a sqlite3_file pointer can
    // be cast to File and back.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* out, int flags,
                    int* out_flags) {
        auto* f = reinterpret_cast<File*>(out);
        // One File past the start is the tail reserved through szOsFile, where the real VFS builds
        // its object.
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. It therefore
        // stays null unless the real open has set its own, in which case the wrapper must pass the
        // close on.
        f->base.pMethods = nullptr;
        int rc = real_->xOpen(real_, name, f->real, flags, out_flags);
        if (f->real->pMethods) {
            methods_ = *f->real->pMethods;
            wrap();
            f->base.pMethods = &methods_;
        }
        return rc;
    }

    // Replaces the entries of the copied table but keeps its iVersion, which tells SQLite which of
    // the later entries it may call. The lambdas hold no state and find the real file through
    // inner(f), so one table can serve the database and its side files alike.
    static void wrap() {
        methods_.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return inner(f)->pMethods->xRead(inner(f), b, n, o);
        };
        // Only writes, truncation and growth of shared memory fail while the disk is full. Reads,
        // locks and syncs still pass through, which is why saved progress can still be read.
        methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return full ? SQLITE_FULL : inner(f)->pMethods->xWrite(inner(f), b, n, o);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return full ? SQLITE_IOERR_TRUNCATE : inner(f)->pMethods->xTruncate(inner(f), n);
        };
        methods_.xSync = [](sqlite3_file* f, int x) {
            return inner(f)->pMethods->xSync(inner(f), x);
        };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return inner(f)->pMethods->xFileSize(inner(f), n);
        };
        methods_.xLock = [](sqlite3_file* f, int l) {
            return inner(f)->pMethods->xLock(inner(f), l);
        };
        methods_.xUnlock = [](sqlite3_file* f, int l) {
            return inner(f)->pMethods->xUnlock(inner(f), l);
        };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* o) {
            return inner(f)->pMethods->xCheckReservedLock(inner(f), o);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return inner(f)->pMethods->xFileControl(inner(f), op, a);
        };
        methods_.xSectorSize = [](sqlite3_file* f) {
            return inner(f)->pMethods->xSectorSize(inner(f));
        };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
        };
        // Growing the shared-memory file writes to it: on a full disk the kernel refuses.
        methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
            // Mapping a region that already exists needs no space, so only a call with `extend`
            // set is refused.
            return full && extend ? SQLITE_IOERR_SHMSIZE
                                  : inner(f)->pMethods->xShmMap(inner(f), page, size, extend, p);
        };
        methods_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return inner(f)->pMethods->xShmLock(inner(f), o, n, fl);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int d) {
            return inner(f)->pMethods->xShmUnmap(inner(f), d);
        };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return inner(f)->pMethods->xFetch(inner(f), o, n, p);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return inner(f)->pMethods->xUnfetch(inner(f), o, p);
        };
    }

    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline sqlite3_io_methods methods_{};
};

// Each test starts with a healthy store on disk holding coins 3500 and level_complete 12, in a
// temporary folder of its own.
class DegradedStore : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "veltrane-degraded-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so `pattern` holds the real path only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        top = pattern;
        folder = top / "data";
        fs::create_directories(folder);
        file = folder / store_file_name;
        Log::set_echo(false);
        Log::clear();
        Notices::reset();
        // The local store is destroyed when SetUp returns, so each test opens the file afresh.
        auto store = PrefsStore::open(file);
        store->set_int("coins", 3500);
        store->set_int("level_complete", 12);
    }
    void TearDown() override {
        // A test may have left the folder at 0555, and entries cannot be deleted from a folder
        // without write permission.
        chmod(folder.c_str(), 0755);
        std::error_code ec;
        fs::remove_all(top, ec);
        Notices::reset();
    }
    fs::path top, folder, file;
};

// Runs `body` in a child process that cannot write to the folder by its permissions (as a user
// without rights when the tests run as root, who writes anywhere); the child's exit code is
// the first check that failed, 0 when all held.
int in_child_without_rights(const fs::path& top, const fs::path& folder,
                            int (*body)(const fs::path&)) {
    // Ownership moves to the unprivileged user while the process is still root: only the owner or
    // root may chmod the folder, and the child does so after giving up root. The iterator skips
    // `top` itself, hence the separate chown.
    if (geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(top))
            (void)!chown(entry.path().c_str(), 65534, 65534);
        (void)!chown(top.c_str(), 65534, 65534);
    }
    pid_t pid = fork();
    if (pid == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        if (chmod(folder.c_str(), 0555) != 0) _exit(91);
        // _exit skips the exit handlers and buffered output inherited from the test runner. A
        // failed gtest check in the child would not reach the parent, so the result travels as the
        // exit code.
        _exit(body(folder));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 99 stands for a child that did not exit normally, such as one killed by a signal; 90 and 91
    // mean the setup failed before `body` ran.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(DegradedStore, AReadOnlyFolderStillGivesTheProgressAndKeepsEarningsUntilItCanBeWritten) {
    const int failed = in_child_without_rights(top, folder, [](const fs::path& dir) {
        Notices::reset();
        auto store = PrefsStore::open(dir / store_file_name);
        if (store->get_int("coins") != 3500 || store->get_int("level_complete") != 12) return 1;
        if (store->is_persistent()) return 2;
        if (!notice_says("Progress cannot be saved: the data folder is read-only.")) return 3;
        store->set_int("coins", 7000);
        if (store->try_saving()) return 4;
        // The same store object must recover once the folder is writable, without being reopened.
        if (chmod(dir.c_str(), 0755) != 0) return 5;
        if (!store->try_saving() || store->has_unsaved_changes()) return 6;
        if (!notice_says("Progress is saved again.")) return 7;
        return 0;
    });
    ASSERT_EQ(failed, 0);
    // The parent opens the file anew, so 7000 can only come from what the child wrote to disk, not
    // from its memory.
    auto store = PrefsStore::open(file);
    EXPECT_EQ(store->get_int("coins"), 7000);
    EXPECT_EQ(store->get_int("level_complete"), 12);
}

TEST_F(DegradedStore, AFullDiskAtStartIsNamedAsSuchAndTheProgressIsStillRead) {
    FullDisk::install();
    // Set before the open, so the store meets the full disk while starting up, unlike the next
    // test, where it opens normally first.
    FullDisk::full = true;
    auto store = PrefsStore::open(file);
    EXPECT_EQ(store->get_int("coins"), 3500);
    EXPECT_TRUE(Log::contains("cannot be saved (the disk is full)")) << Log::lines().back();
    EXPECT_FALSE(Log::contains("disk I/O error"));
    EXPECT_TRUE(notice_says("Progress cannot be saved: the disk is full."));
    store->set_int("coins", 7000);
    EXPECT_FALSE(store->try_saving());
    FullDisk::full = false;
    EXPECT_TRUE(store->try_saving());
    store.reset();
    FullDisk::uninstall();
    // Read through the real VFS by a new store, which shows that the retry reached the file.
    EXPECT_EQ(PrefsStore::open(file)->get_int("coins"), 7000);
}

TEST_F(DegradedStore, ADiskThatFillsDuringPlayKeepsEachChangeAndSavesItOnceThereIsRoom) {
    FullDisk::install();
    auto store = PrefsStore::open(file);
    FullDisk::full = true;
    store->set_int("coins", 4000);
    store->set_int("level_complete", 13);
    EXPECT_TRUE(notice_says("Progress cannot be saved: the disk is full."));
    EXPECT_TRUE(store->has_unsaved_changes());
    FullDisk::full = false;
    // Nobody writes again; the game's frames retry on their own every two seconds or so.
    Prefs::use(store.get());
    // 130 frames of 1/60 s make about 2.17 s of game time, just enough for one retry at a
    // two-second interval. The loop ends early once nothing is unsaved.
    for (int i = 0; i < 130 && store->has_unsaved_changes(); ++i)
        Runtime::frame(1.0f / 60.0f);
    // Prefs was given a raw pointer, so it is detached before the store is destroyed below.
    Prefs::use(nullptr);
    EXPECT_FALSE(store->has_unsaved_changes());
    EXPECT_FALSE(notice_says("cannot be saved"));
    store.reset();
    FullDisk::uninstall();
    store = PrefsStore::open(file);
    EXPECT_EQ(store->get_int("coins"), 4000);
    EXPECT_EQ(store->get_int("level_complete"), 13);
}

TEST_F(DegradedStore, ALinkInPlaceOfTheStoreIsNeitherReadNorFollowed) {
    const fs::path elsewhere = top / "elsewhere.db";
    fs::rename(file, elsewhere);
    fs::create_symlink(elsewhere, file);
    auto store = PrefsStore::open(file);
    EXPECT_FALSE(store->is_persistent());
    // The link's target holds 3500, so 0 shows that the store did not read through it.
    EXPECT_EQ(store->get_int("coins"), 0);
    EXPECT_TRUE(notice_says("symbolic link"));
    store->set_int("coins", 1);
    EXPECT_FALSE(store->try_saving());
    store.reset();
    // Neither the failed save nor closing the store may replace the link with a regular file.
    EXPECT_TRUE(fs::is_symlink(file));
    // fs::remove deletes the link itself, not its target, which then moves back to the store's
    // path to be opened normally.
    fs::remove(file);
    fs::rename(elsewhere, file);
    EXPECT_EQ(PrefsStore::open(file)->get_int("coins"), 3500) << "the link's target is untouched";
}

} // namespace
