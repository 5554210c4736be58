#pragma once
// The bank thief, bank side: each "bank" contact here turns the carrier back to the car with a
// new sack on his shoulder and takes one of the sacks waiting at the bank.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace veltrane {

class Animator;

class level_14_1 : public Behaviour {
    VELTRANE_COMPONENT(level_14_1, Behaviour)
public:
    Ref<Animator> anim;
    Ref<SceneObject> Civilian, Sack;
    std::vector<Ref<SceneObject>> Sacks;
    int32_t count1 = 0;

    static void describe(TypeBuilder<level_14_1>& t);

    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
