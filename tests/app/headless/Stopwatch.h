#pragma once
// A component for the scenario runner's tests: counts frames and game time, holds references
// and a few process-wide values.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <string>
#include <vector>

namespace veltrane::test {

class Stopwatch : public Behaviour {
    VELTRANE_COMPONENT(Stopwatch, Behaviour)
public:
    static inline int runs = 0;
    static inline std::string title = "start";
    static inline float rate = 1.5f;

    std::string label = "sw";
    float game_seconds = 0;
    int frames = 0;
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> targets;

    static void describe(TypeBuilder<Stopwatch>& t);

    void update() override {
        game_seconds += Time::delta_time;
        ++frames;
    }
    void Reset() {
        game_seconds = 0;
        frames = 0;
    }
    void Add(int n) { frames += n; }
    void Rename(const std::string& s) { label = s; }
};

// Derived, so that a class named in a scenario is seen to find its subclasses.
class LapWatch : public Stopwatch {
    VELTRANE_COMPONENT(LapWatch, Stopwatch)
public:
    int laps = 0;
    static void describe(TypeBuilder<LapWatch>& t);
};

} // namespace veltrane::test
