#pragma once
// Key-value store of the player's progress: integers, floats and strings under case-sensitive
// keys, one type per key. Reads come from memory; every write goes to the file at once and
// survives a crash or a power cut. A store never fails towards the game: a file that cannot
// be trusted is set aside and the game starts from defaults. A file that can be read but not
// written (a read-only folder, a full disk) is still read; its changes are kept in memory and
// saved once it can be written again. Every such problem is said in a notice to the player
// (engine/platform/Notices.h) naming the real cause. Single-threaded, like the game.
#include "engine/platform/Prefs.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace veltrane {

class PrefsStore {
public:
    // Opens or creates the store file; never returns null. A damaged or foreign file is moved
    // to "<file>.damaged-<UTC yyyymmdd-hhmmss>" together with its companions, a line naming
    // the file and the fault is logged and a fresh store is started. A file that cannot be
    // written (read-only folder, full disk) is read without writing and left alone; a
    // symbolic link is neither read nor followed. A zero-byte file starts a fresh store,
    // with a notice.
    static std::unique_ptr<PrefsStore> open(const std::filesystem::path& file);
    // Memory only, nothing is saved; for tests and as the fallback of Prefs.
    static std::unique_ptr<PrefsStore> open_in_memory();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key never written, or written with another type, reads as the fallback.
    int32_t get_int(std::string_view key, int32_t fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;
    // A write replaces both the value and the type of the key.
    void set_int(std::string_view key, int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    // Changes that could not be saved yet (a read-only folder, a full disk) are tried again
    // here; true when nothing is left unsaved. Progress read from the file is never written
    // over by a store that could not read it. The game calls this every few seconds.
    bool try_saving();
    bool has_unsaved_changes() const;

    // The file asked for; empty for an in-memory store.
    const std::filesystem::path& file() const;
    // True when open() found the file damaged and moved it to damaged_copy().
    bool recovered_from_damage() const;
    const std::filesystem::path& damaged_copy() const;
    // False when changes stay in memory: an in-memory store, a file that could not be opened,
    // or a file that was removed or replaced while the store had it open.
    bool is_persistent() const;

private:
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace veltrane
