// Cost of one device buffer (1024 stereo frames at 44.1 kHz, about 23 ms of sound) with N voices
// playing at once, at a pitch that needs resampling. The device thread must stay far below
// the buffer's own length.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace veltrane;

void BM_MixBuffer(benchmark::State& state) {
    AudioMixer mixer;
    const auto& names = ClipLibrary::names();
    for (int i = 0; i < state.range(0); ++i) {
        VoiceId v = mixer.create_voice();
        mixer.set_clip(v, ClipLibrary::find(names[size_t(i) % names.size()]));
        mixer.set_params(v, 0.5f, 0.9f, true);
        mixer.play(v);
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024, 2, 44100);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32);

} // namespace

BENCHMARK_MAIN();
