#pragma once
// The gangster dropped off at the kerb: the car comes into view after `TimeToEnableCar`, pulls
// up, he gets out and walks off while the car drives away. Every step waits for no decisive
// shot yet. `target_on_ground` tells the detection logic that a miss may now scare him away.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level22Work : public Behaviour {
    VELTRANE_COMPONENT(Level22Work, Behaviour)
public:
    static inline Ref<Level22Work> instance;

    Ref<SceneObject> RealTarget;
    Ref<SceneObject> TargetCar;
    float TimeToEnableCar = 0;    // seconds
    float TimeToEnableTarget = 0; // seconds from the car's showing to the stop being scheduled
    bool target_on_ground = false;

    static void describe(TypeBuilder<Level22Work>& t);

    void awake() override { instance = ref(this); }
    void start() override;

    void enable_car();
    void schedule_stop();
    void stop();
    void get_out();
    void walk_off();
    void drive_off();
};

} // namespace veltrane
