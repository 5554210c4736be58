// `veltrane_soak [MISSIONS]`: plays missions back to back in one process, every mode in turn,
// through the scenario runner (briefing, release, a few seconds of play), and checks that the
// heap stays flat once every mission has been met once. Run under the sanitizers it also
// catches what a long session would corrupt or leak. Exit status 0 when all held.
#include "app/headless/ScenarioRunner.h"
#include "app/session/GameContent.h"
#include "engine/EngineContext.h"
#include "engine/data/ContentFolder.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VELTRANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRANE_ASAN 1
#endif
#endif

#ifdef VELTRANE_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace veltrane;

// Bytes the program holds now; freed blocks waiting in the sanitizer's quarantine do not count.
size_t heap_in_use() {
#ifdef VELTRANE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

struct Mode {
    const char* name;
    int missions;
    const char* scene;
};
constexpr Mode modes[] = {
    {"campaign", 35, "MyLevels"}, {"arcade", 14, "MyLevels"}, {"brave", 7, "MyLevelsairport"}};
constexpr int one_round = 35 + 14 + 7;
// Growth allowed between the second round and the last, for caches that settle late.
constexpr size_t slack_bytes = 4u << 20;

} // namespace

int main(int argc, char** argv) {
    const int missions = argc > 1 ? std::atoi(argv[1]) : 200;
    if (missions < 3 * one_round) {
        std::cerr << "veltrane_soak: at least " << 3 * one_round
                  << " missions, so that two rounds after the first compare\n";
        return 2;
    }
    EngineContext engine;
    if (std::string error; !use_game_content(error)) {
        std::cerr << "veltrane_soak: " << error << "\n";
        return 1;
    }
    std::vector<size_t> samples;
    CommandTable commands = CommandTable::standard();
    commands.add("heap-sample", [&](ScenarioCall&) {
        samples.push_back(heap_in_use());
        return CommandResult::done();
    });

    std::ostringstream text;
    text << "prefs int user 1\nprefs int Tutorial_lvl1 1\nprefs int Tutorial_lvl2 1\nprefs int "
            "Tutorial_lvl3 1\n";
    for (int i = 0; i < missions;) {
        for (const Mode& m : modes)
            for (int index = 0; index < m.missions && i < missions; ++index, ++i)
                text
                    << "mission " << m.name << ' ' << index << "\nadvance 2.5\n"
                    << "call - mission_briefing_script.briefing_panel_off\nadvance 2\nexpect scene "
                    << m.scene << "\nheap-sample\n";
    }
    ScenarioRunner runner(std::cout, commands);
    const int status = runner.run_text(text.str(), "soak");
    if (status != 0) return status;

    // Rounds meet the missions in the same order; compare the last full round with the second.
    auto peak = [&](size_t from) {
        return *std::max_element(samples.begin() + from, samples.begin() + from + one_round);
    };
    const size_t second = peak(one_round);
    const size_t last = peak(samples.size() - one_round);
    std::printf(
        "veltrane_soak: %d missions; heap peak %.1f MB in the second round, %.1f MB in the last\n",
        missions, second / 1048576.0, last / 1048576.0);
    if (last > second + slack_bytes) {
        std::printf("veltrane_soak: the heap grew by %.1f MB between rounds\n",
                    (last - second) / 1048576.0);
        return 1;
    }
    return 0;
}
