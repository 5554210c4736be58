#pragma once
// A vehicle that blows apart: its loose parts fly off and, two seconds later, it takes 100
// damage (DamageManager on the same object).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class _explosion : public Behaviour {
    VELTRANE_COMPONENT(_explosion, Behaviour)
public:
    std::vector<Ref<SceneObject>> parts;
    float ExplosionForce = 200;
    float ChunksRotation = 20;
    Ref<SceneObject> fire_particles;

    static void describe(TypeBuilder<_explosion>& t);

    // Shot on a `car_part`: fire, parts off, 100 damage 2 s later.
    void destroy();
    // The car-hit failure: the same without the damage.
    void destroy_failed();
    void end_mission();

private:
    // Agent off, fire on, the loose parts pushed and spun away.
    void blow_apart();
};

} // namespace veltrane
