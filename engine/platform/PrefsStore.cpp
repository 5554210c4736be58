#include "engine/platform/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Notices.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

namespace veltrane {
namespace {

namespace fs = std::filesystem;

// The alternative's index plus one is the type code kept in the file.
using Value = std::variant<int32_t, float, std::string>;
constexpr int type_int = 1;
constexpr int type_float = 2;
constexpr int type_string = 3;

// Marks the file as ours, so that a database of another program is never taken for a store.
constexpr int32_t application_id = 0x56544c50;
constexpr int32_t layout_version = 1;
constexpr int busy_timeout_ms = 1000;

constexpr const char* create_sql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "PRAGMA application_id = 1448365136;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(application_id == 1448365136 && layout_version == 1, "keep create_sql in step");

constexpr const char* write_sql =
    "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

// Floats compare by their bits: -0.0 is a change from 0.0, and a NaN is the same NaN again.
bool same_value(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

constexpr std::string_view companions[] = {"-wal", "-shm", "-journal"};

std::string utc_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// A new file's name only lasts a power cut once its folder has been synced too.
void sync_folder(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Moves the file and its companions out of the way; the name of the copy, or empty when the
// file could not be moved (then nothing may be written at its place).
fs::path set_aside(const fs::path& file) {
    const fs::path base = with_suffix(file, ".damaged-" + utc_stamp());
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(with_suffix(target, "-wal"), ec); ++n) {
        if (n > 1000) return {};
        target = with_suffix(base, "-" + std::to_string(n));
    }
    fs::rename(file, target, ec);
    if (ec) return {};
    for (std::string_view suffix : companions) {
        const fs::path from = with_suffix(file, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, with_suffix(target, suffix), ec);
        // A log left behind must not be replayed into the fresh store.
        if (ec) fs::remove(from, ec);
    }
    sync_folder(file);
    return target;
}

enum class Verdict { ok, damaged, unavailable };

struct Outcome {
    Verdict verdict = Verdict::ok;
    std::string fault;
};

Outcome damaged(std::string fault) {
    return {Verdict::damaged, std::move(fault)};
}
Outcome unavailable(std::string fault) {
    return {Verdict::unavailable, std::move(fault)};
}

// SQLite's fixed text for a result code, with the code.
std::string describe(int rc) {
    return std::string(sqlite3_errstr(rc)) + ", error " + std::to_string(rc);
}

// The notice's subject: one notice for the store, replaced as its state changes.
constexpr std::string_view notice_subject = "progress store";

bool folder_is_full(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    struct statvfs st {};
    return ::statvfs(folder.c_str(), &st) == 0 && st.f_bavail == 0;
}

// The real cause of a failure to open or write, in words a player can act on: SQLite reports a
// full disk met while growing its shared-memory file as a plain I/O error, so the system's own
// error and the free space decide.
std::string cause_of(int rc, sqlite3* db, const fs::path& file) {
    const int err = db ? sqlite3_system_errno(db) : 0;
    const int primary = rc & 0xff;
    const bool io = primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN;
    if (err == ENOSPC || err == EDQUOT || primary == SQLITE_FULL || (io && folder_is_full(file)))
        return "the disk is full";
    if (err == EROFS) return "the data folder is on a read-only disk";
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "the data folder is missing";
    if (err == EACCES || err == EPERM || primary == SQLITE_READONLY ||
        ::access(folder.c_str(), W_OK) != 0)
        return "the data folder is read-only";
    return describe(rc);
}

std::string shown(const fs::path& file) {
    return file.empty() ? "(no file)" : file.string();
}

// What an error while reading the file says about the file.
Outcome judge(int rc, sqlite3* db, const fs::path& file) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        return damaged("not a database");
    case SQLITE_CORRUPT:
        return damaged("corrupt");
    default:
        return unavailable(cause_of(rc, db, file));
    }
}

// Runs a statement that yields one integer.
int query_int(sqlite3* db, const char* sql, int64_t& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(stmt, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string column_string(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col)))
                : std::string();
}

// The value of one row, or nothing when the row does not hold what its type says (the file
// can be edited by hand).
std::optional<Value> decode(int64_t type, sqlite3_stmt* stmt, int col) {
    const int storage = sqlite3_column_type(stmt, col);
    switch (type) {
    case type_int:
        if (storage == SQLITE_INTEGER) {
            const int64_t v = sqlite3_column_int64(stmt, col);
            if (v >= INT32_MIN && v <= INT32_MAX) return Value(static_cast<int32_t>(v));
        }
        return std::nullopt;
    case type_float:
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
            return Value(static_cast<float>(sqlite3_column_double(stmt, col)));
        if (storage == SQLITE_BLOB && sqlite3_column_bytes(stmt, col) == 4) {
            uint32_t bits = 0;
            std::memcpy(&bits, sqlite3_column_blob(stmt, col), 4);
            return Value(std::bit_cast<float>(bits));
        }
        return std::nullopt;
    case type_string:
        if (storage == SQLITE_TEXT) return Value(column_string(stmt, col));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

struct PrefsStore::Impl {
    fs::path file;
    fs::path damaged_copy;
    bool recovered = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* write = nullptr;
    ValueMap values;
    // Keys whose latest value is only in memory because saving it failed.
    KeySet unsaved;
    bool failing = false;
    // The values in memory are what the file held (or there was no file): only then may they be
    // written into it once it can be written. Progress the game could not read stays untouched.
    bool knows_file = true;
    std::string cause; // why changes are not saved, for the player

    ~Impl() { close(); }

    void close() {
        sqlite3_finalize(write);
        write = nullptr;
        sqlite3_close(db);
        db = nullptr;
    }

    Outcome attach(bool adopt_file_values = true);
    bool read_without_writing();
    void not_saving(std::string why);
    void saving_again();
    Outcome check_layout(bool& fresh);
    Outcome load();
    void set(std::string_view key, Value value);
    void save(const std::string& key, const Value& value);
    int write_row(std::string_view key, const Value& value);
    void detach();
};

Outcome PrefsStore::Impl::attach(bool adopt_file_values) {
    // SQLite would open a private temporary file for an empty name.
    if (file.empty()) return unavailable("no file name");
    std::error_code ec;
    // A link could lead the store's writes anywhere; the store is a plain file or nothing.
    if (fs::is_symlink(fs::symlink_status(file, ec)))
        return unavailable("it is a symbolic link, which the game does not follow");
    int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return unavailable(cause_of(rc, db, file));
    sqlite3_extended_result_codes(db, 1);
    if (sqlite3_db_readonly(db, "main") == 1)
        return unavailable(cause_of(SQLITE_READONLY, db, file));
    // Until the file has been judged, closing must not fold its log into it: a file set
    // aside keeps the bytes it had.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(db, busy_timeout_ms);

    bool fresh = false;
    Outcome outcome = check_layout(fresh);
    if (outcome.verdict != Verdict::ok) return outcome;
    if (!fresh && adopt_file_values) {
        outcome = load();
        if (outcome.verdict != Verdict::ok) return outcome;
    }

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const bool wal = rc == SQLITE_ROW && column_string(stmt, 0) == "wal";
    sqlite3_finalize(stmt);
    if (!wal) return unavailable(cause_of(rc, db, file));
    rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return unavailable(cause_of(rc, db, file));
    if (fresh) {
        rc = sqlite3_exec(db, create_sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = cause_of(rc, db, file);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return unavailable(why);
        }
        sync_folder(file);
    }
    rc = sqlite3_prepare_v3(db, write_sql, -1, SQLITE_PREPARE_PERSISTENT, &write, nullptr);
    if (rc != SQLITE_OK) return unavailable(cause_of(rc, db, file));
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

// Reads the file's header and schema; sets fresh for an empty file that is to become a store.
Outcome PrefsStore::Impl::check_layout(bool& fresh) {
    int64_t objects = 0;
    if (int rc = query_int(db, "SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_OK)
        return judge(rc, db, file);

    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const bool intact = rc == SQLITE_ROW && column_string(stmt, 0) == "ok";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return judge(rc, db, file);
    if (!intact) return damaged("failed the integrity check");

    int64_t app = 0;
    int64_t version = 0;
    if (rc = query_int(db, "PRAGMA application_id", app); rc != SQLITE_OK)
        return judge(rc, db, file);
    if (rc = query_int(db, "PRAGMA user_version", version); rc != SQLITE_OK)
        return judge(rc, db, file);
    if (objects == 0 && app == 0 && version == 0) {
        fresh = true;
        return {};
    }
    if (app != application_id) return damaged("a database of another program");
    if (version != layout_version)
        return damaged("unknown layout version " + std::to_string(version));

    // Exactly the table and its key index: a trigger or view added by hand could make every
    // write fail or do something else.
    int64_t expected = 0;
    rc = query_int(
        db,
        "SELECT (SELECT count(*) FROM sqlite_schema) = 2"
        " AND EXISTS (SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs')"
        " AND EXISTS (SELECT 1 FROM sqlite_schema WHERE type = 'index'"
        "             AND name = 'sqlite_autoindex_prefs_1')"
        " AND (SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('prefs'))"
        "     = 'key:1,type:0,value:0'",
        expected);
    if (rc != SQLITE_OK) return judge(rc, db, file);
    if (expected != 1) return damaged("unexpected tables");
    return {};
}

Outcome PrefsStore::Impl::load() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    int skipped = 0;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::optional<Value> value = decode(sqlite3_column_int64(stmt, 1), stmt, 2);
        if (value)
            values.insert_or_assign(column_string(stmt, 0), std::move(*value));
        else
            ++skipped;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        values.clear();
        return judge(rc, db, file);
    }
    if (skipped > 0)
        Log::line("progress store " + shown(file) + ": " + std::to_string(skipped) +
                  " entries hold values of the wrong kind and read as defaults");
    return {};
}

void PrefsStore::Impl::set(std::string_view key, Value value) {
    auto it = values.find(key);
    if (it == values.end()) {
        it = values.emplace(std::string(key), std::move(value)).first;
    } else {
        // Games write the same value again and again; only changes cost a disk sync.
        if (same_value(it->second, value) && !unsaved.contains(key)) return;
        it->second = std::move(value);
    }
    save(it->first, it->second);
}

void PrefsStore::Impl::save(const std::string& key, const Value& value) {
    if (!db) {
        if (!file.empty()) unsaved.insert(key);
        return;
    }
    int moved = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
        detach();
        return;
    }
    if (int rc = write_row(key, value); rc != SQLITE_DONE) {
        unsaved.insert(key);
        if (!failing) not_saving(cause_of(rc, db, file));
        failing = true;
        return;
    }
    if (auto it = unsaved.find(key); it != unsaved.end()) unsaved.erase(it);
    for (auto it = unsaved.begin(); it != unsaved.end();) {
        auto held = values.find(*it);
        if (held == values.end() || write_row(held->first, held->second) == SQLITE_DONE)
            it = unsaved.erase(it);
        else
            ++it;
    }
    if (failing && unsaved.empty()) {
        failing = false;
        saving_again();
    }
}

void PrefsStore::Impl::not_saving(std::string why) {
    if (why == cause) return;
    cause = std::move(why);
    Log::line("progress store " + shown(file) + ": changes cannot be saved (" + cause +
              "); they are kept in memory and saved as soon as the file can be written");
    Notices::post(notice_subject,
                  "Progress cannot be saved: " + cause +
                      ". The game keeps trying; nothing earned is lost while it runs.");
}

void PrefsStore::Impl::saving_again() {
    cause.clear();
    Log::line("progress store: changes are saved again");
    Notices::post(notice_subject, "Progress is saved again.", 5);
}

// Reads the file without any write, for a folder or disk that takes none: the mode that honours
// the write-ahead log first, then the file as it stands (its log cannot be read without writing).
bool PrefsStore::Impl::read_without_writing() {
    std::string uri = "file:";
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
        const int rc =
            sqlite3_open_v2((uri + mode).c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
        bool read = false;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            bool fresh = false;
            read = check_layout(fresh).verdict == Verdict::ok &&
                   (fresh || load().verdict == Verdict::ok);
        }
        close();
        if (read) return true;
        values.clear();
    }
    return false;
}

int PrefsStore::Impl::write_row(std::string_view key, const Value& value) {
    // An empty view may carry a null pointer, which would bind NULL instead of "".
    sqlite3_bind_text(write, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(write, 2, static_cast<int>(value.index()) + 1);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(write, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) {
            // SQLite turns a NaN into NULL; its bits go in as they are.
            const uint32_t bits = std::bit_cast<uint32_t>(*f);
            sqlite3_bind_blob(write, 3, &bits, 4, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_double(write, 3, static_cast<double>(*f));
        }
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(write, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(write);
    sqlite3_reset(write);
    sqlite3_clear_bindings(write);
    return rc;
}

void PrefsStore::Impl::detach() {
    Log::line("progress store: the file was removed or replaced while the game ran; changes are "
              "kept in memory for this session");
    knows_file = false;
    cause = "the file was removed or replaced while the game ran";
    Notices::post(notice_subject,
                  "Progress cannot be saved: " + cause + ". Restart the game to save again.");
    // Folding the log into the old file on close could delete the log of whatever file now
    // has the name.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
}

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PrefsStore::~PrefsStore() {
    Prefs::forget(this);
}

std::unique_ptr<PrefsStore> PrefsStore::open(const fs::path& file) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    std::error_code ec;
    const bool zero_bytes =
        fs::is_regular_file(fs::symlink_status(file, ec)) && fs::file_size(file, ec) == 0 && !ec;
    Outcome outcome = impl->attach();
    if (outcome.verdict == Verdict::damaged) {
        impl->close();
        impl->values.clear();
        impl->damaged_copy = set_aside(file);
        if (impl->damaged_copy.empty()) {
            Log::line("progress store " + shown(file) + " is damaged (" + outcome.fault +
                      ") and could not be moved aside; progress is kept in memory for this "
                      "session");
            // Never written over: the damaged file may still be rescued by hand.
            impl->knows_file = false;
            impl->cause = "the saved progress file is damaged";
            Notices::post(notice_subject,
                          "Your saved progress is damaged and cannot be moved aside; "
                          "this session's progress will not be saved.");
            return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
        }
        impl->recovered = true;
        Log::line("progress store " + shown(file) + " is damaged (" + outcome.fault +
                  "); moved it to " + impl->damaged_copy.string() + " and started from defaults");
        Notices::post(notice_subject,
                      "Your saved progress was damaged and has been set aside; "
                      "the game starts from the beginning.",
                      12);
        outcome = impl->attach();
        // The name is free now, so whatever fails this time is not the old file's fault.
        if (outcome.verdict == Verdict::damaged) outcome.verdict = Verdict::unavailable;
    }
    if (outcome.verdict == Verdict::unavailable) {
        impl->close();
        impl->values.clear();
        std::error_code ec;
        const auto status = fs::symlink_status(file, ec);
        if (fs::is_symlink(status)) {
            impl->knows_file = false;
        } else if (fs::exists(status) && !impl->read_without_writing()) {
            impl->knows_file = false;
            Log::line("progress store " + shown(file) + " cannot be read (" + outcome.fault +
                      "); progress is kept in memory for this session");
        }
        impl->not_saving(outcome.fault);
    } else if (zero_bytes && !impl->recovered) {
        Log::line("progress store " + shown(file) +
                  " was an empty file (no bytes); started from defaults");
        Notices::post(notice_subject,
                      "The saved progress file was empty, so the game starts from the beginning.",
                      12);
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

bool PrefsStore::try_saving() {
    Impl& i = *impl_;
    if (i.file.empty()) return true;
    if (i.unsaved.empty() && i.db) return true;
    if (!i.db) {
        // Progress the game could not read is never written over.
        if (!i.knows_file) return false;
        Outcome outcome = i.attach(false);
        if (outcome.verdict != Verdict::ok) {
            i.close();
            i.not_saving(outcome.verdict == Verdict::damaged ? "the file is damaged"
                                                             : outcome.fault);
            return false;
        }
        i.failing = true;
    }
    for (auto it = i.unsaved.begin(); it != i.unsaved.end();) {
        auto held = i.values.find(*it);
        int rc = held == i.values.end() ? SQLITE_DONE : i.write_row(held->first, held->second);
        if (rc != SQLITE_DONE) {
            i.not_saving(cause_of(rc, i.db, i.file));
            return false;
        }
        it = i.unsaved.erase(it);
    }
    if (i.failing || !i.cause.empty()) {
        i.failing = false;
        i.saving_again();
    }
    return true;
}

bool PrefsStore::has_unsaved_changes() const {
    return !impl_->unsaved.empty();
}

std::unique_ptr<PrefsStore> PrefsStore::open_in_memory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::make_unique<Impl>()));
}

int32_t PrefsStore::get_int(std::string_view key, int32_t fallback) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return fallback;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : fallback;
}

float PrefsStore::get_float(std::string_view key, float fallback) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PrefsStore::get_string(std::string_view key, std::string_view fallback) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void PrefsStore::set_int(std::string_view key, int32_t value) {
    impl_->set(key, value);
}

void PrefsStore::set_float(std::string_view key, float value) {
    impl_->set(key, value);
}

void PrefsStore::set_string(std::string_view key, std::string_view value) {
    impl_->set(key, std::string(value));
}

const fs::path& PrefsStore::file() const {
    return impl_->file;
}

bool PrefsStore::recovered_from_damage() const {
    return impl_->recovered;
}

const fs::path& PrefsStore::damaged_copy() const {
    return impl_->damaged_copy;
}

bool PrefsStore::is_persistent() const {
    return impl_->db != nullptr;
}

} // namespace veltrane
