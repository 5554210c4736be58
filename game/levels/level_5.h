#pragma once
// The briefcase deal of the car park: the two men walk up, and when the buyer reaches the
// meeting volume they turn to each other and shake hands; 12 s later the briefcase changes hands
// and the objective marker moves from the seller's side to the buyer's.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class Animator;

class level_5 : public Behaviour {
    VELTRANE_COMPONENT(level_5, Behaviour)
public:
    std::vector<Ref<Animator>> animate;
    std::vector<Ref<SceneObject>> civilians, goal, brief_case;

    static constexpr float handshake_time = 12;

    static void describe(TypeBuilder<level_5>& t);

    void awake() override;
    void start() override;
    void on_trigger_enter(Collider& other) override;

private:
    Routine handshake();
};

} // namespace veltrane
