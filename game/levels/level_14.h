#pragma once
// The bank thief, car side: a sack carrier jogs between the bank and the car. Each "bank"
// contact here turns him to the car and loads a sack; the fourth drives the car away (the
// carrier now sits in it), forward at 10 units per second with its wheels spinning.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace veltrane {

class Animator;
class Rigidbody;

class level_14 : public Behaviour {
    VELTRANE_COMPONENT(level_14, Behaviour)
public:
    Ref<Animator> anim;
    Ref<SceneObject> Civilian, car_civilian, Sack;
    std::vector<Ref<SceneObject>> sacks;
    Ref<SceneObject> car, FL, FR, RL, RR;
    Ref<Rigidbody> rb; // the car's body, taken at creation
    int32_t count = 0;
    int32_t force = 1110; // editor data only
    int32_t count1 = 0;
    bool check = false; // the car is driving

    static constexpr float car_speed = 10;     // units per second
    static constexpr float wheel_speed = 1000; // degrees per second

    static void describe(TypeBuilder<level_14>& t);

    void start() override;
    void update() override;
    void on_trigger_enter(Collider& other) override;
};

} // namespace veltrane
