// Cost of the progress store calls the game makes: reads every frame, repeated writes of an
// unchanged value, and real changes (each one synced to disk).
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using veltrane::PrefsStore;

// The value equals the key's number, so Gun_money_150 holds 150, the value BM_SetUnchangedOnFile
// writes again.
void fill(PrefsStore& store) {
    for (int i = 0; i < 200; ++i)
        store.set_int("Gun_money_" + std::to_string(i), i);
}

void BM_GetInt(benchmark::State& state) {
    auto store = PrefsStore::open_in_memory();
    fill(*store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->get_int("Gun_money_150"));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    auto store = PrefsStore::open_in_memory();
    store->set_string("level_failed_complete", "complete");
    for (auto _ : state)
        benchmark::DoNotOptimize(store->get_string("level_failed_complete"));
}
BENCHMARK(BM_GetString);

struct TempStore {
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "veltrane-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so the real folder name is in
        // `pattern` only after the call.
        if (mkdtemp(pattern.data())) folder = pattern;
        store = PrefsStore::open(folder / "progress.db");
    }
    ~TempStore() {
        // The store is destroyed before its folder is deleted, so it no longer holds the file.
        store.reset();
        // With an error_code, remove_all reports a failed delete there instead of throwing out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    std::unique_ptr<PrefsStore> store;
};

void BM_SetUnchangedOnFile(benchmark::State& state) {
    TempStore temp;
    fill(*temp.store);
    for (auto _ : state)
        temp.store->set_int("Gun_money_150", 150);
}
BENCHMARK(BM_SetUnchangedOnFile);

void BM_SetChangedOnFile(benchmark::State& state) {
    TempStore temp;
    fill(*temp.store);
    // The first write turns 150 into 1 and each later one is one higher, so no iteration repeats
    // the stored value.
    int32_t value = 0;
    for (auto _ : state)
        temp.store->set_int("Gun_money_150", ++value);
}
BENCHMARK(BM_SetChangedOnFile)->Unit(benchmark::kMicrosecond);

void BM_OpenStoreOf200Keys(benchmark::State& state) {
    TempStore temp;
    fill(*temp.store);
    // Closes the filled store so the loop opens an existing file. The store opened there is a
    // temporary, so its closing is timed too.
    temp.store.reset();
    for (auto _ : state)
        benchmark::DoNotOptimize(PrefsStore::open(temp.folder / "progress.db"));
}
BENCHMARK(BM_OpenStoreOf200Keys)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    veltrane::Log::set_echo(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
