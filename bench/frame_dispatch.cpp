// Frame cost of a scene of N objects, each with one component doing trivial work in update and
// one delayed call repeating every second. Reports time per frame and per object.
#include "engine/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

#include <benchmark/benchmark.h>

namespace veltrane {

class BenchTicker : public Behaviour {
    VELTRANE_COMPONENT(BenchTicker, Behaviour)
public:
    static void describe(TypeBuilder<BenchTicker>& t) {
        t.field("ticks", &BenchTicker::ticks).op("Tick", &BenchTicker::Tick);
    }
    void start() override { invoke_repeating("Tick", 1.0f, 1.0f); }
    void update() override { phase += Time::delta_time; }
    void Tick() { ++ticks; }
    int ticks = 0;
    float phase = 0;
};

VELTRANE_REGISTER(BenchTicker)

} // namespace veltrane

using namespace veltrane;

static void BM_FrameDispatch(benchmark::State& state) {
    Log::set_echo(false);
    Runtime::reset();
    Runtime::create_scene("Bench");
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        Runtime::create_object("o")->add_component<BenchTicker>();
    // Warm up past the first second so every object has its delayed call in the steady cycle.
    for (int i = 0; i < 90; ++i)
        Runtime::frame(1.0f / 60.0f);
    for (auto _ : state)
        Runtime::frame(1.0f / 60.0f);
    // Seconds of frame time per object (printed with an SI prefix, e.g. 9.4n).
    state.counters["per_object"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(n);
    Runtime::reset();
}

BENCHMARK(BM_FrameDispatch)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// The program builds the engine context before any benchmark runs a frame.
static const veltrane::EngineContext engine_context;

BENCHMARK_MAIN();
