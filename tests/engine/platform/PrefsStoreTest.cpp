/*
 * Runs PrefsStore, Prefs and the data folder functions against real files in a temporary folder.
 * Most tests open a store, write, close it and open the same path again, so what they then read
 * comes from the file and not from memory. Damage and locks come from outside the store, as raw
 * bytes or through a second SQLite connection. The outcome is judged by the store's flags, its
 * values, the log and the notices shown to the player. Log and Notices are shared by the whole
 * process, so they must be cleared before the step whose messages a test checks.
 */
#include "engine/platform/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Notices.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using veltrane::Log;
using veltrane::Notices;
using veltrane::Prefs;
using veltrane::PrefsStore;

// A file that cannot be opened gives an empty string rather than an error, so a caller that
// depends on the content has to check for that.
std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation matters when a path is reused: without it a shorter text would leave the tail of the
// former file behind.
void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lets floats be compared by representation. With == the values 0.0f and -0.0f are equal although
// their bits are 0x00000000 and 0x80000000, and a NaN does not even equal itself.
uint32_t bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// += on a path adds no separator, so "x.db" with "-wal" becomes "x.db-wal", the name SQLite gives
// the write-ahead log that belongs to a database.
fs::path with_suffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

// Runs SQL on a file the way a hand edit or another program would.
void run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // SQLite allocates the message, so it is copied before being freed. The result is asserted
    // only after the connection is closed, because a failed ASSERT returns at once and would leave
    // it open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The parts may come in any order but must share one line; parts spread over two lines do not
// count. An empty part is found in every line and so adds no condition.
bool log_has_line_with_all(const std::vector<std::string>& parts) {
    for (const std::string& line : Log::lines()) {
        bool all = true;
        for (const std::string& part : parts)
            all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Gives each test its own folder, so stores cannot see each other's files. The file member is only
// a path: nothing exists there until a test or a store creates it.
class StoreFolder : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // afterwards the same string holds the real folder name.
        std::string pattern = (fs::path(testing::TempDir()) / "veltrane-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / veltrane::store_file_name;
        Log::set_echo(false);
        // Lines left by an earlier test would otherwise count in the checks on log content and log
        // length.
        Log::clear();
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    fs::path file;
};

using PrefsStoreTest = StoreFolder;

// The same checks run on a store with a file and on one in memory, since callers must not notice a
// difference.
TEST_F(PrefsStoreTest, KeysNeverWrittenReadAsTheFallback) {
    auto file_store = PrefsStore::open(file);
    auto memory_store = PrefsStore::open_in_memory();
    for (PrefsStore* store : {file_store.get(), memory_store.get()}) {
        SCOPED_TRACE(store->file().empty() ? "in memory" : "file");
        EXPECT_EQ(store->get_int("coins"), 0);
        EXPECT_EQ(bits(store->get_float("volume")), bits(0.0f));
        EXPECT_EQ(store->get_string("name"), "");
        // The same key was just read with the default of 0. Getting -5 now shows that a read
        // leaves nothing behind in the store.
        EXPECT_EQ(store->get_int("coins", -5), -5);
        EXPECT_EQ(store->get_float("volume", 0.75f), 0.75f);
        EXPECT_EQ(store->get_string("name", "none"), "none");

        store->set_int("Level", 4);
        EXPECT_EQ(store->get_int("level", -1), -1) << "keys are case-sensitive";
        EXPECT_EQ(store->get_int("Level"), 4);
    }
    EXPECT_TRUE(file_store->is_persistent());
    EXPECT_FALSE(memory_store->is_persistent());
    EXPECT_TRUE(memory_store->file().empty());
    EXPECT_EQ(file_store->file(), file);
    EXPECT_FALSE(file_store->recovered_from_damage());
    EXPECT_TRUE(file_store->damaged_copy().empty());
}

// A key has one type at a time: a write of another type replaces the old entry, and a read by any
// other type acts as if the key were missing, without converting.
TEST_F(PrefsStoreTest, ReadingAnotherTypeGivesTheFallbackAndWritesReplaceTheType) {
    using Write = std::function<void(PrefsStore&, const std::string&)>;
    const Write int_7 = [](PrefsStore& s, const std::string& k) { s.set_int(k, 7); };
    const Write int_0 = [](PrefsStore& s, const std::string& k) { s.set_int(k, 0); };
    const Write float_half = [](PrefsStore& s, const std::string& k) { s.set_float(k, 0.5f); };
    const Write string_7 = [](PrefsStore& s, const std::string& k) { s.set_string(k, "7"); };
    const Write string_empty = [](PrefsStore& s, const std::string& k) { s.set_string(k, ""); };
    // An empty optional means that a read by that type must give the fallback. The name also
    // serves as the key, so it has to be unique among the cases.
    struct Case {
        const char* name;
        std::vector<Write> writes;
        std::optional<int32_t> as_int;
        std::optional<float> as_float;
        std::optional<std::string> as_string;
    };
    const std::vector<Case> cases = {
        {"int", {int_7}, 7, {}, {}},
        {"int zero", {int_0}, 0, {}, {}},
        {"float", {float_half}, {}, 0.5f, {}},
        {"string that looks like a number", {string_7}, {}, {}, "7"},
        {"empty string", {string_empty}, {}, {}, ""},
        {"int then float", {int_7, float_half}, {}, 0.5f, {}},
        {"float then string", {float_half, string_7}, {}, {}, "7"},
        {"string then int", {string_7, int_7}, 7, {}, {}},
        {"int then string then int", {int_0, string_empty, int_7}, 7, {}, {}},
    };
    // The fallbacks differ from every value written, so a stored value and a fallback cannot be
    // confused. For "int zero" the read must give the stored 0 and not -99.
    const auto check = [&](const PrefsStore& store, const char* when) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + when);
            EXPECT_EQ(store.get_int(c.name, -99), c.as_int.value_or(-99));
            EXPECT_EQ(bits(store.get_float(c.name, -9.5f)), bits(c.as_float.value_or(-9.5f)));
            EXPECT_EQ(store.get_string(c.name, "fallback"), c.as_string.value_or("fallback"));
        }
    };
    {
        // The inner scope closes this store before the file is opened again below.
        auto store = PrefsStore::open(file);
        for (const Case& c : cases)
            for (const Write& write : c.writes)
                write(*store, c.name);
        check(*store, "before reopening");
    }
    // The temporary store lives until the end of the full expression, so it stays open for the
    // whole check.
    check(*PrefsStore::open(file), "after reopening");
}

// Values are chosen to break a store that goes through text, rounds numbers or stops at a nul
// byte.
TEST_F(PrefsStoreTest, ValuesSurviveReopeningExactly) {
    const std::vector<int32_t> ints = {0,
                                       1,
                                       -1,
                                       -123456,
                                       std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};
    // Infinities, the smallest denormal and both zeros are here because a lossy conversion changes
    // them first. 0xffc12345 is a NaN with its sign and extra payload bits set, and these have to
    // come back too.
    const std::vector<float> floats = {
        0.0f,
        -0.0f,
        1.0f / 3.0f,
        -2.5e-7f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::bit_cast<float>(0xffc12345u),
        std::nextafter(1.0f, 2.0f),
    };
    // The string with a nul byte needs its length of 10 spelled out (3 + 1 + 6), since
    // construction from a plain literal would stop after "nul".
    const std::vector<std::string> strings = {
        "",
        "complete",
        "Ünïcødé — 狙撃 🎯",
        std::string("nul\0inside", 10),
        "'; DROP TABLE prefs; --",
        std::string(100000, 'x'),
    };
    // The empty string is a usable key, and "KEY" and "key" are two separate entries.
    const std::vector<std::string> odd_keys = {"", "Schlüssel_3", "key with spaces", "KEY", "key"};
    const auto key = [](const char* kind, size_t i) {
        return std::string(kind) + std::to_string(i);
    };
    {
        auto store = PrefsStore::open(file);
        for (size_t i = 0; i < ints.size(); ++i)
            store->set_int(key("int_", i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i)
            store->set_float(key("float_", i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i)
            store->set_string(key("string_", i), strings[i]);
        for (size_t i = 0; i < odd_keys.size(); ++i)
            store->set_int(odd_keys[i], static_cast<int32_t>(i) + 100);
        // Back to an earlier value: the last write is what counts, not the first.
        store->set_int("changed", 1);
        store->set_int("changed", 2);
        store->set_int("changed", 1);
    }
    // The second pass shows that opening and reading a store does not itself alter what is saved.
    for (int reopen = 1; reopen <= 2; ++reopen) {
        SCOPED_TRACE("reopen " + std::to_string(reopen));
        auto store = PrefsStore::open(file);
        EXPECT_FALSE(store->recovered_from_damage());
        for (size_t i = 0; i < ints.size(); ++i)
            EXPECT_EQ(store->get_int(key("int_", i), 42), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i)
            EXPECT_EQ(bits(store->get_float(key("float_", i), 42.0f)), bits(floats[i])) << i;
        for (size_t i = 0; i < strings.size(); ++i)
            EXPECT_EQ(store->get_string(key("string_", i), "42"), strings[i]) << i;
        for (size_t i = 0; i < odd_keys.size(); ++i)
            EXPECT_EQ(store->get_int(odd_keys[i]), static_cast<int32_t>(i) + 100) << odd_keys[i];
        EXPECT_EQ(store->get_int("changed"), 1);
    }
}

// The file as a whole is sound here, so single bad rows must cost only their own values and not
// have the store treated as damaged.
TEST_F(PrefsStoreTest, HandEditedRowsOfTheWrongKindReadAsDefaults) {
    PrefsStore::open(file)->set_int("kept", 12);
    // The second column is the type: 1 for int, 2 for float, 3 for string. 5000000000 has the
    // right kind but lies above the int32 maximum of 2147483647. The store that made the table was
    // a temporary and is already closed.
    run_sql(file, "INSERT INTO prefs VALUES('int_as_text', 1, 'abc');"
                  "INSERT INTO prefs VALUES('int_too_big', 1, 5000000000);"
                  "INSERT INTO prefs VALUES('int_as_real', 1, 2.5);"
                  "INSERT INTO prefs VALUES('float_as_text', 2, 'x');"
                  "INSERT INTO prefs VALUES('string_as_int', 3, 4);"
                  "INSERT INTO prefs VALUES('unknown_type', 9, 1);"
                  "INSERT INTO prefs VALUES('float_as_int', 2, 5);");
    Log::clear();
    auto store = PrefsStore::open(file);
    EXPECT_FALSE(store->recovered_from_damage());
    EXPECT_EQ(store->get_int("kept"), 12);
    EXPECT_EQ(store->get_float("float_as_int"), 5.0f) << "a whole number is a fine float";
    for (const char* key : {"int_as_text", "int_too_big", "int_as_real", "unknown_type"})
        EXPECT_EQ(store->get_int(key, -1), -1) << key;
    EXPECT_EQ(store->get_float("float_as_text", -1.0f), -1.0f);
    EXPECT_EQ(store->get_string("string_as_int", "none"), "none");
    // Seven rows were added and float_as_int is valid, which leaves six to be reported, all in one
    // line.
    EXPECT_TRUE(log_has_line_with_all({file.string(), "6 entries"}));
    // A normal write to a key with a bad row replaces that row. The value is then read through a
    // second store, so it must have reached the file.
    store->set_int("int_as_text", 3);
    EXPECT_EQ(PrefsStore::open(file)->get_int("int_as_text"), 3);
}

// A child writes in a loop and tells the parent about every write that returned; the parent
// kills it at a random moment and checks that nothing reported was lost.
constexpr int crash_keys = 9;

// The remainder picks the type and the quotient the number within that type, so index 4 gives
// "crash_float_1" and neighbouring steps write different types.
std::string crash_key(int index) {
    static const char* const kinds[] = {"int", "float", "string"};
    return std::string("crash_") + kinds[index % 3] + "_" + std::to_string(index / 3);
}

// The value depends on index and n alone, so crash_holds can work out the expected value again
// without any data from the child. A change to a formula here must be made there as well.
void crash_write(PrefsStore& store, int index, int32_t n) {
    switch (index % 3) {
    case 0:
        store.set_int(crash_key(index), n);
        break;
    case 1:
        // 0x3f800000 is 1.0f, and adding n moves up by n representable floats. Different n
        // therefore give different values, which adding n to a float would not ensure once
        // rounding sets in.
        store.set_float(crash_key(index), std::bit_cast<float>(0x3f800000u + uint32_t(n)));
        break;
    default:
        // The length changes with n as well: 100005 % 40 is 5, so that step writes "step
        // 100005+++++".
        store.set_string(crash_key(index), "step " + std::to_string(n) + std::string(n % 40, '+'));
    }
}

// n < 0 means the key was never written.
bool crash_holds(const PrefsStore& store, int index, int32_t n) {
    const std::string key = crash_key(index);
    switch (index % 3) {
    case 0:
        // For a key without a value n is -1, which is also the fallback, so the one comparison
        // covers both situations.
        return store.get_int(key, -1) == n;
    case 1: {
        // 0xdeadbeef has the sign bit set, while the written floats are positive, so this fallback
        // cannot be mistaken for a stored value.
        const uint32_t expected = n < 0 ? 0xdeadbeefu : 0x3f800000u + uint32_t(n);
        return bits(store.get_float(key, std::bit_cast<float>(0xdeadbeefu))) == expected;
    }
    default:
        return store.get_string(key, "never") ==
               (n < 0 ? std::string("never")
                      : "step " + std::to_string(n) + std::string(n % 40, '+'));
    }
}

// The record sent through the pipe. It is small enough for POSIX to write it in one piece, so a
// kill leaves no half record for the parent to read.
struct CrashReport {
    int32_t step; // -1: the store is open
    int32_t opened_cleanly;
};

// Runs in the forked process and leaves only through _exit, so the test framework and the exit
// handlers copied from the parent do not run a second time. Code 2 means that the pipe failed.
[[noreturn]] void crash_child(const fs::path& file, int out, int32_t first_value) {
    auto store = PrefsStore::open(file);
    const CrashReport ready{-1, store->is_persistent() && !store->recovered_from_damage()};
    if (write(out, &ready, sizeof ready) != sizeof ready) _exit(2);
    for (int32_t step = 0; step < 1000000; ++step) {
        // The report must follow the write. Sent earlier, it could claim a step that had not
        // returned yet, and the parent would see a loss where there was none.
        crash_write(*store, step % crash_keys, first_value + step);
        const CrashReport done{step, 1};
        if (write(out, &done, sizeof done) != sizeof done) _exit(2);
    }
    _exit(0);
}

// All runs share one file, so each child opens what the previous kill left behind, and a value
// must outlast later kills too.
TEST_F(PrefsStoreTest, WritesThatReturnedSurviveTheProcessBeingKilled) {
    constexpr int runs = 200;
    // The fixed seed repeats the same delays every time, although the point a child reaches within
    // a delay still depends on scheduling.
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> delay_us(1000, 30000);
    // Carried from run to run, because a child killed early may not reach every key; those must
    // still hold the value from an earlier run.
    std::vector<int32_t> held(crash_keys, -1); // the value each key holds in the file
    int durable_unreported = 0;
    int64_t reported_writes = 0;

    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Run 0 writes from 100000 on and run 1 from 200000 on, so a leftover value is not
        // mistaken for a new one as long as a run stays below 100000 steps.
        const int32_t first_value = (run + 1) * 100000;
        // Some runs are timed from the fork, so that kills also land while the store opens.
        const bool timed_from_fork = run % 10 == 0;
        const auto delay = std::chrono::microseconds(delay_us(random));

        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            crash_child(file, channel[1], first_value);
        }
        // The parent has to give up its own write end. While that is open, the read loop below
        // would wait forever instead of reaching the end of the data.
        close(channel[1]);
        CrashReport report{};
        if (!timed_from_fork) {
            // Waits until the child has its store open, so the delay covers only writing. If the
            // child dies first, the read returns 0 and the assertion stops the test.
            ASSERT_EQ(read(channel[0], &report, sizeof report), ssize_t(sizeof report));
            ASSERT_EQ(report.step, -1);
            EXPECT_EQ(report.opened_cleanly, 1);
        }
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Any other ending means that the child failed or finished by itself before the kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        int32_t last_step = -1;
        // Reports already in the pipe outlive the child, so they are collected after its death.
        // With both write ends closed, read returns 0 once the pipe is drained.
        while (read(channel[0], &report, sizeof report) == ssize_t(sizeof report)) {
            // The opening report turns up here only in runs timed from the fork; the others have
            // already read it above.
            if (report.step < 0) {
                EXPECT_EQ(report.opened_cleanly, 1);
                continue;
            }
            // A gap would mean a lost report, and the expected values worked out below would then
            // be wrong.
            ASSERT_EQ(report.step, last_step + 1);
            last_step = report.step;
        }
        close(channel[0]);
        // Steps count from 0, so a last step of 41 stands for 42 writes, and -1 adds nothing.
        reported_writes += last_step + 1;

        auto store = PrefsStore::open(file);
        ASSERT_TRUE(store->is_persistent());
        ASSERT_FALSE(store->recovered_from_damage());
        // Each key holds its last reported value, or the one write after it that may have
        // reached the disk before the report did.
        const int32_t next_step = last_step + 1;
        for (int index = 0; index < crash_keys; ++index) {
            int32_t reported = held[index];
            // Searches backwards for the latest reported step that wrote this key. With last_step
            // 20 and index 4 it stops at step 13, since 13 % 9 is 4. If no step matches, the value
            // held from earlier runs stays expected.
            for (int32_t step = last_step; step >= 0; --step)
                if (step % crash_keys == index) {
                    reported = first_value + step;
                    break;
                }
            // Only one key can be ahead of the reports: after step 20 the next is 21, and 21 % 9
            // is 3, so key 3 alone may hold the newer value.
            const bool next_is_here = next_step % crash_keys == index;
            if (crash_holds(*store, index, reported)) {
                held[index] = reported;
            } else if (next_is_here && crash_holds(*store, index, first_value + next_step)) {
                // The newer value has to be remembered, as later runs compare against it when they
                // do not write this key again.
                held[index] = first_value + next_step;
                ++durable_unreported;
            } else {
                FAIL() << crash_key(index) << " lost the value " << reported
                       << " (reported up to step " << last_step << ")";
            }
        }
    }
    // The test means something only if the children got to write.
    EXPECT_GT(reported_writes, runs);
    // Each key must have been written at least once, or its checks would have compared nothing but
    // fallbacks.
    for (int index = 0; index < crash_keys; ++index)
        EXPECT_GE(held[index], 0) << crash_key(index);
    // These counts depend on timing, so they are recorded with the test result and not compared
    // with fixed numbers.
    RecordProperty("reported_writes", std::to_string(reported_writes));
    RecordProperty("durable_unreported", durable_unreported);
}

// Builds a store file with enough rows to span many pages, and returns its bytes.
std::string full_store_bytes(const fs::path& file) {
    {
        // The filler alone is 400 * 300 = 120000 bytes, about 29 pages of 4096 bytes. The scope
        // closes the store before the file is read, so the bytes are those of a finished file.
        auto store = PrefsStore::open(file);
        for (int i = 0; i < 400; ++i)
            store->set_string("filler_" + std::to_string(i), std::string(300, char('a' + i % 26)));
        store->set_int("coins", 5000);
    }
    return read_bytes(file);
}

// One way to spoil a store file, with the words in fault that the log line must contain for it.
struct DamageCase {
    const char* name;
    // Leaves the damaged file at the given path.
    std::function<void(const fs::path&)> make;
    const char* fault;
};

const std::vector<DamageCase>& damage_cases() {
    static const std::vector<DamageCase> cases = {
        {"garbage bytes",
         [](const fs::path& f) {
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes)
                 c = static_cast<char>(random());
             write_bytes(f, bytes);
         },
         "not a database"},
        {"a line of text", [](const fs::path& f) { write_bytes(f, "coins=5000\n"); },
         "not a database"},
        {"truncated database",
         [](const fs::path& f) {
             // The first half keeps the SQLite header, so the file still passes as a database and
             // fails only because pages it refers to are gone.
             const std::string bytes = full_store_bytes(f);
             write_bytes(f, bytes.substr(0, bytes.size() / 2));
         },
         "corrupt"},
        {"overwritten page",
         [](const fs::path& f) {
             std::string bytes = full_store_bytes(f);
             // Overwrites bytes 12288 to 12351, which is where the fourth page starts if pages are
             // 4096 bytes. The file header and length stay intact, so the fault has to be found by
             // checking the content.
             for (size_t i = 4096 * 3; i < 4096 * 3 + 64; ++i)
                 bytes[i] = '\xee';
             write_bytes(f, bytes);
         },
         "integrity check"},
        {"database of another program",
         [](const fs::path& f) {
             run_sql(f, "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT);"
                        "INSERT INTO users(name) VALUES('coins');");
         },
         "another program"},
        {"same table, another program",
         [](const fs::path& f) {
             // A table called prefs with a plausible row is not enough for the file to be taken as
             // a store.
             run_sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                        " value); INSERT INTO prefs VALUES('coins', 1, 5000);");
         },
         "another program"},
        {"newer layout",
         [](const fs::path& f) {
             // Called only for the valid store it leaves at the path; the returned bytes are not
             // needed.
             full_store_bytes(f);
             run_sql(f, "PRAGMA user_version = 2");
         },
         "unknown layout version 2"},
        {"trigger added by hand",
         [](const fs::path& f) {
             full_store_bytes(f);
             // The trigger would abort every insert into prefs, so it must be noticed on opening
             // and not at the first write.
             run_sql(
                 f, "CREATE TRIGGER t BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
         },
         "unexpected tables"},
    };
    return cases;
}

TEST_F(PrefsStoreTest, DamagedFileIsSetAsideAndTheGameStartsFromDefaults) {
    const std::regex copy_name(R"(progress\.db\.damaged-\d{8}-\d{6})");
    for (const DamageCase& c : damage_cases()) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the previous store and its set-aside copy are cleared
        // away first.
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove(entry.path());
        c.make(file);
        // Leftover side files from making the damage are removed, so that the main file alone
        // decides what the store sees. Removing a file that does not exist is no error.
        for (std::string_view suffix : {"-wal", "-shm"})
            fs::remove(with_suffix(file, suffix));
        // Has to be read before the store opens, because opening moves these bytes to the copy and
        // starts a new file at the path.
        const std::string original = read_bytes(file);
        ASSERT_FALSE(original.empty());
        Log::clear();
        Notices::reset();

        auto store = PrefsStore::open(file);
        ASSERT_TRUE(store->recovered_from_damage());
        EXPECT_TRUE(store->is_persistent());
        const fs::path copy = store->damaged_copy();
        EXPECT_EQ(copy.parent_path(), folder);
        EXPECT_TRUE(std::regex_match(copy.filename().string(), copy_name)) << copy;
        EXPECT_EQ(read_bytes(copy), original) << "the copy keeps the damaged bytes";
        // One line has to name the file, the fault and the copy, so that the log alone tells where
        // the old data went.
        EXPECT_TRUE(log_has_line_with_all({file.string(), c.fault, copy.string()}))
            << (Log::lines().empty() ? "" : Log::lines().back());
        // Several cases still contain a readable coins row of 5000, such as the newer layout.
        // Getting the fallback shows that nothing is carried over from a file that was set aside.
        EXPECT_EQ(store->get_int("coins", -1), -1);
        EXPECT_EQ(store->get_string("filler_3", "none"), "none");
        EXPECT_EQ(Notices::current(), std::vector<std::string>{
                                          "Your saved progress was damaged and has been set aside; "
                                          "the game starts from the beginning."});

        store->set_int("coins", 25);
        // The reset closes the old store first. With the assignment alone, the new store would be
        // opened while the old one still had the file.
        store.reset();
        store = PrefsStore::open(file);
        EXPECT_FALSE(store->recovered_from_damage());
        EXPECT_EQ(store->get_int("coins"), 25);
    }
}

// An empty file holds nothing worth keeping, so it does not count as damage, yet the player still
// learns why the progress is gone.
TEST_F(PrefsStoreTest, ZeroByteFileIsAFreshStoreAndThePlayerIsTold) {
    write_bytes(file, "");
    Notices::reset();
    auto store = PrefsStore::open(file);
    EXPECT_FALSE(store->recovered_from_damage());
    EXPECT_TRUE(store->is_persistent());
    EXPECT_TRUE(log_has_line_with_all({file.string(), "empty file"}));
    EXPECT_EQ(Notices::current(),
              std::vector<std::string>{
                  "The saved progress file was empty, so the game starts from the beginning."});
    store->set_float("volume", 0.25f);
    store.reset();
    EXPECT_EQ(PrefsStore::open(file)->get_float("volume"), 0.25f);
}

TEST_F(PrefsStoreTest, DamagedFileTakesItsLogAlongAndRepeatedDamageKeepsEveryCopy) {
    const std::string log_bytes(5000, 'W');
    std::vector<fs::path> copies;
    // Both rounds can fall within the same second, so a name made from the time alone would clash
    // and the second copy could replace the first.
    for (int round = 0; round < 2; ++round) {
        write_bytes(file, "not a store at all, round " + std::to_string(round));
        write_bytes(with_suffix(file, "-wal"), log_bytes);
        auto store = PrefsStore::open(file);
        ASSERT_TRUE(store->recovered_from_damage());
        copies.push_back(store->damaged_copy());
        // The log is named after the copy with the same suffix, so the pair still belongs together
        // for SQLite.
        EXPECT_EQ(read_bytes(with_suffix(copies.back(), "-wal")), log_bytes);
    }
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_EQ(read_bytes(copies[0]), "not a store at all, round 0");
    EXPECT_EQ(read_bytes(copies[1]), "not a store at all, round 1");
}

// Covers a missing parent folder, a path that is itself a folder, and an empty path. The store
// must work from memory without creating or moving anything on disk.
TEST_F(PrefsStoreTest, FileThatCannotBeOpenedIsLeftAloneAndValuesStayInMemory) {
    const fs::path cases[] = {folder / "missing" / veltrane::store_file_name, folder, fs::path()};
    for (const fs::path& path : cases) {
        SCOPED_TRACE(path.string());
        Log::clear();
        auto store = PrefsStore::open(path);
        EXPECT_FALSE(store->is_persistent());
        EXPECT_FALSE(store->recovered_from_damage());
        EXPECT_TRUE(log_has_line_with_all({path.string(), "cannot be saved"}));
        store->set_int("coins", 9);
        EXPECT_EQ(store->get_int("coins"), 9);
    }
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(PrefsStoreTest, FileRemovedWhileOpenKeepsLaterChangesInMemory) {
    auto store = PrefsStore::open(file);
    store->set_int("coins", 5);
    // On POSIX systems an open file stays usable after its name is removed. Writes could go on
    // without an error and vanish on closing, so the store has to check for this itself.
    ASSERT_TRUE(fs::remove(file));
    Log::clear();
    store->set_int("coins", 777);
    store->set_string("player_name", "secret-name");
    EXPECT_FALSE(store->is_persistent());
    EXPECT_EQ(store->get_int("coins"), 777);
    EXPECT_EQ(store->get_string("player_name"), "secret-name");
    // Two writes followed the removal but only one line is expected, so the loss is reported once
    // and not for each write.
    ASSERT_EQ(Log::lines().size(), 1u);
    const std::string& line = Log::lines().front();
    EXPECT_NE(line.find("removed or replaced"), std::string::npos) << line;
    // Keys and values are the player's data and must stay out of the log; "secret" also catches a
    // part of the stored name.
    for (const char* secret : {"coins", "777", "player_name", "secret"})
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    store.reset();
    EXPECT_EQ(PrefsStore::open(file)->get_int("coins", -1), -1) << "nothing stale comes back";
}

TEST_F(PrefsStoreTest, FailedWriteIsKeptAndSavedWithTheNextWriteThatWorks) {
    auto store = PrefsStore::open(file);
    store->set_int("coins", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection locks the file, so the store's next write
    // fails while the file itself stays sound.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::clear();

    store->set_int("coins", 250);
    EXPECT_EQ(store->get_int("coins"), 250);
    // A lock can go away, so the store stays persistent here, unlike after the file was removed.
    EXPECT_TRUE(store->is_persistent());
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("cannot be saved (database is locked"), std::string::npos)
        << Log::lines()[0];
    // The message gives the reason for the failure but not the value that could not be saved.
    EXPECT_EQ(Log::lines()[0].find("250"), std::string::npos) << Log::lines()[0];

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Only level_num is written here. The waiting coins value of 250 has to go out with it, as the
    // reopened store shows.
    store->set_int("level_num", 3);
    EXPECT_TRUE(Log::contains("saved again"));
    store.reset();
    store = PrefsStore::open(file);
    EXPECT_EQ(store->get_int("coins"), 250);
    EXPECT_EQ(store->get_int("level_num"), 3);
}

TEST(Prefs, ForwardsToTheStoreInUseAndFallsBackToMemory) {
    // Null selects the built-in memory fallback, so Prefs works before a store has been chosen.
    Prefs::use(nullptr);
    Prefs::set_int("prefs_test_coins", 3);
    EXPECT_FALSE(Prefs::store().is_persistent());
    EXPECT_EQ(Prefs::get_int("prefs_test_coins"), 3);
    {
        auto store = PrefsStore::open_in_memory();
        // No use(nullptr) follows before the scope ends: destroying the store must be enough for
        // Prefs to let go of it.
        Prefs::use(store.get());
        EXPECT_EQ(&Prefs::store(), store.get());
        // The 3 written earlier lives in the fallback, and values are not copied over when the
        // store in use changes.
        EXPECT_EQ(Prefs::get_int("prefs_test_coins"), 0);
        Prefs::set_int("prefs_test_coins", 8);
        Prefs::set_float("prefs_test_volume", 0.5f);
        Prefs::set_string("prefs_test_result", "complete");
        EXPECT_EQ(store->get_int("prefs_test_coins"), 8);
        EXPECT_EQ(Prefs::get_float("prefs_test_volume"), 0.5f);
        EXPECT_EQ(Prefs::get_string("prefs_test_result"), "complete");
        EXPECT_EQ(Prefs::get_string("prefs_test_missing", "x"), "x");
    }
    // The store in use is gone: calls land in the fallback again instead of a dangling store.
    EXPECT_EQ(Prefs::get_int("prefs_test_coins"), 3);
    // The volume was written only to the store that is gone, so the fallback has no value for it.
    EXPECT_EQ(Prefs::get_float("prefs_test_volume", -1.0f), -1.0f);
}

// Puts an environment variable back when the scope ends, also after a failed assertion. The name
// is kept as a pointer, so it must outlive the guard; string literals do.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The value is copied because a later setenv may invalidate the pointer from getenv. The
        // optional tells a variable that was unset from one that was empty.
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    ~EnvGuard() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    void set(const char* value) {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(DataDir, FollowsXdgDataHomeWhenAbsoluteElseHome) {
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME is treated as if it were unset. An absolute one wins and
    // needs no HOME.
    const Case cases[] = {
        {"/data/games", "/home/pat", "/data/games/veltrane"},
        {nullptr, "/home/pat", "/home/pat/.local/share/veltrane"},
        {"", "/home/pat", "/home/pat/.local/share/veltrane"},
        {"relative/data", "/home/pat", "/home/pat/.local/share/veltrane"},
        {"/data/games", nullptr, "/data/games/veltrane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(veltrane::default_data_dir(), fs::path(c.expected));
    }
    // Without HOME the account's home folder is used.
    xdg.set(nullptr);
    home.set(nullptr);
    // The account's home differs between machines, so only the shape of the result is checked:
    // absolute and ending in share/veltrane.
    const fs::path dir = veltrane::default_data_dir();
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "veltrane");
    EXPECT_EQ(dir.parent_path().filename(), "share");
}

using DataDirFolder = StoreFolder;

// An empty result is the sign of failure, and the reason goes to the log; success and an existing
// folder log nothing.
TEST_F(DataDirFolder, PrepareCreatesTheFolderOrSaysWhyNot) {
    const fs::path nested = folder / "a" / "b" / "veltrane";
    EXPECT_EQ(veltrane::prepare_data_dir(nested), nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(veltrane::prepare_data_dir(nested), nested) << "an existing folder is fine";
    EXPECT_TRUE(Log::lines().empty());

    write_bytes(folder / "plain_file", "x");
    // A plain file blocks both paths: the first is the file itself and the second would need it as
    // a parent folder.
    for (const fs::path& bad : {folder / "plain_file", folder / "plain_file" / "veltrane"}) {
        Log::clear();
        EXPECT_TRUE(veltrane::prepare_data_dir(bad).empty()) << bad;
        EXPECT_TRUE(log_has_line_with_all({bad.string(), "cannot be created"})) << bad;
    }
    Log::clear();
    EXPECT_TRUE(veltrane::prepare_data_dir({}).empty());
    EXPECT_EQ(Log::lines().size(), 1u);
}

} // namespace
