#pragma once
// A component for runtime tests: records its hooks and delayed calls into a shared journal.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace veltrane::test {

std::vector<std::string>& journal();

class Probe : public Behaviour {
    VELTRANE_COMPONENT(Probe, Behaviour)
public:
    std::string label = "p";
    int counter = 0;
    Ref<SceneObject> target;
    Ref<Probe> buddy;
    std::vector<Ref<SceneObject>> targets;
    std::function<void(Probe&)> on_update; // test-only behaviour, not copied

    static void describe(TypeBuilder<Probe>& t);

    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (on_update) on_update(*this);
    }
    void fixed_update() override { note("fixed"); }
    void late_update() override { note("late"); }
    void on_gui() override { note("gui"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }

    void Ping() { note("Ping"); }
    void Pong() { note("Pong"); }
    void Count() { ++counter; }
    void Add(int n) { counter += n; }

    void note(const std::string& what) { journal().push_back(label + "." + what); }

    // A routine that notes each step: begin, then after each wait "tick<i>", then end.
    Routine steps(std::string name, int waits, double seconds, bool unscaled = false);
};

// Records only delayed calls and routines, not every hook (keeps journals short).
class Quiet : public Behaviour {
    VELTRANE_COMPONENT(Quiet, Behaviour)
public:
    std::string label = "q";
    int counter = 0;
    static void describe(TypeBuilder<Quiet>& t);
    void Ping() { journal().push_back(label + ".Ping"); }
    void Count() { ++counter; }
};

} // namespace veltrane::test
