#pragma once
// Key-value store of the player's progress: integers, floats and strings under case-sensitive
// keys, one type per key. Reads come from memory; every write goes to the file at once and
// survives a crash or a power cut. A store never fails towards the game: a file that cannot
// be trusted is set aside and the game starts from defaults, and a write that cannot be saved
// is kept in memory for the rest of the process. Single-threaded, like the game.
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
    // opened at all (missing folder, no access, locked) is left alone and the store keeps
    // its values in memory only.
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
