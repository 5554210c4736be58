#pragma once
// Hides a pair of panels a while after it is switched on, and keeps the banner out of the way of
// the skip offer and back with the result panels of the campaign and arcade scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Destroyer : public Behaviour {
    VELTRANE_COMPONENT(Destroyer, Behaviour)
public:
    bool isDestructable = false;
    float DestroyAfter = 0; // seconds of game time
    Ref<SceneObject> main, second;

    static void describe(TypeBuilder<Destroyer>& t);

    void on_enable() override;
    void Destruct();
};

} // namespace veltrane
