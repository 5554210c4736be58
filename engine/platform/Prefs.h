#pragma once
// The progress store the game talks to: one per process, reached from anywhere. Every call
// goes to the store handed to use(); before that (and after use(nullptr)) a process-wide
// in-memory store answers, so game code never has to ask whether a store is there.
#include <cstdint>
#include <string>
#include <string_view>

namespace veltrane {

class PrefsStore;

class Prefs {
public:
    // Not owned: the store must outlive its use, or be replaced first (a store that is
    // destroyed while in use hands Prefs back to the in-memory fallback).
    static void use(PrefsStore* store);
    static PrefsStore& store();
    // Every couple of seconds, tries again to save what could not be saved (the engine
    // context's end-of-frame hook).
    static void retry_saving();

    static int32_t get_int(std::string_view key, int32_t fallback = 0);
    static float get_float(std::string_view key, float fallback = 0.0f);
    static std::string get_string(std::string_view key, std::string_view fallback = "");
    static void set_int(std::string_view key, int32_t value);
    static void set_float(std::string_view key, float value);
    static void set_string(std::string_view key, std::string_view value);

private:
    friend class PrefsStore;
    // A store being destroyed stops being the one in use.
    static void forget(const PrefsStore* store);
};

} // namespace veltrane
