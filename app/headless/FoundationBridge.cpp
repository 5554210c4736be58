#include "app/headless/FoundationBridge.h"

#include "engine/core/Reflection.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <variant>

#if __has_include("engine/platform/PrefsStore.h")
#define VELTRANE_HAS_STORE 1
#include "engine/platform/DataDir.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#endif

#if __has_include("engine/data/ContentFolder.h")
#define VELTRANE_HAS_CONTENT 1
#include "engine/data/ContentFolder.h"
#endif

#if __has_include("game/state/ProcessValues.h")
#define VELTRANE_HAS_PROCESS_VALUES 1
#include "game/state/ProcessValues.h"
#endif

namespace veltrane {

void FoundationBridge::use_content_folder([[maybe_unused]] const std::filesystem::path& dir) {
#ifdef VELTRANE_HAS_CONTENT
    veltrane::use_content_folder(dir);
#endif
}

void FoundationBridge::reset_process_values() {
    TypeInfo::reset_all_statics();
#ifdef VELTRANE_HAS_PROCESS_VALUES
    veltrane::reset_process_values();
#endif
}

#ifdef VELTRANE_HAS_STORE

namespace {
std::unique_ptr<PrefsStore>& open_one() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
} // namespace

std::filesystem::path FoundationBridge::default_data_dir() { return veltrane::default_data_dir(); }
std::filesystem::path FoundationBridge::prepare_data_dir(const std::filesystem::path& dir) {
    return veltrane::prepare_data_dir(dir);
}
void FoundationBridge::open_store(const std::filesystem::path& dir) {
    close_store();
    open_one() = PrefsStore::open(dir / store_file_name);
    Prefs::use(open_one().get());
}
void FoundationBridge::close_store() {
    Prefs::use(nullptr);
    open_one().reset();
}
int32_t FoundationBridge::get_int(std::string_view key, int32_t fallback) { return Prefs::get_int(key, fallback); }
float FoundationBridge::get_float(std::string_view key, float fallback) { return Prefs::get_float(key, fallback); }
std::string FoundationBridge::get_string(std::string_view key, std::string_view fallback) {
    return Prefs::get_string(key, fallback);
}
void FoundationBridge::set_int(std::string_view key, int32_t value) { Prefs::set_int(key, value); }
void FoundationBridge::set_float(std::string_view key, float value) { Prefs::set_float(key, value); }
void FoundationBridge::set_string(std::string_view key, std::string_view value) { Prefs::set_string(key, value); }

#else

// Until the store arrives the values live in memory for the run, typed as the store keeps them.
namespace {
using Stored = std::variant<int32_t, float, std::string>;
std::map<std::string, Stored, std::less<>>& values() {
    static std::map<std::string, Stored, std::less<>> v;
    return v;
}
template <class T> T read(std::string_view key, T fallback) {
    auto it = values().find(key);
    if (it == values().end()) return fallback;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}
} // namespace

std::filesystem::path FoundationBridge::default_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "veltrane";
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local/share/veltrane";
    return {};
}
std::filesystem::path FoundationBridge::prepare_data_dir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}
void FoundationBridge::open_store(const std::filesystem::path&) { values().clear(); }
void FoundationBridge::close_store() { values().clear(); }
int32_t FoundationBridge::get_int(std::string_view key, int32_t fallback) { return read<int32_t>(key, fallback); }
float FoundationBridge::get_float(std::string_view key, float fallback) { return read<float>(key, fallback); }
std::string FoundationBridge::get_string(std::string_view key, std::string_view fallback) {
    return read<std::string>(key, std::string(fallback));
}
void FoundationBridge::set_int(std::string_view key, int32_t value) { values()[std::string(key)] = value; }
void FoundationBridge::set_float(std::string_view key, float value) { values()[std::string(key)] = value; }
void FoundationBridge::set_string(std::string_view key, std::string_view value) {
    values()[std::string(key)] = std::string(value);
}

#endif

} // namespace veltrane
