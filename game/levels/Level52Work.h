#pragma once
// The paratroopers: the helicopter crosses the runway with its rotor sound for 20 s while three
// men sink under their canopies. Those still alive land at 49 s (the first two) and 55 s (the
// third), drop the canopy and draw; one still standing a second after landing loses the mission
// through its own fail component, and only the first such report is made.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class AudioSource;

class Level52Work : public Behaviour {
    VELTRANE_COMPONENT(Level52Work, Behaviour)
public:
    Ref<AudioSource> heli_sound;
    Ref<SceneObject> enemy1, enemy2, enemy3;
    Ref<SceneObject> enemy1_parachute, enemy2_parachute, enemy3_parachute;
    Ref<SceneObject> enemy1_gun, enemy2_gun, enemy3_gun;
    Ref<SceneObject> heli;
    bool fail_bool = false; // a landing has reported the failure

    static constexpr float heli_speed = 25;
    static constexpr float flight_time = 20;
    static constexpr float first_landing = 49;
    static constexpr float last_landing = 55;

    static void describe(TypeBuilder<Level52Work>& t);

    void start() override;

    void HeliStop();
    void LandFirstTwo();
    void LandLast();
    void Report1() { report(enemy1); }
    void Report2() { report(enemy2); }
    void Report3() { report(enemy3); }

private:
    bool land(const Ref<SceneObject>& enemy, const Ref<SceneObject>& parachute,
              const Ref<SceneObject>& gun);
    void report(const Ref<SceneObject>& enemy);
};

} // namespace veltrane
