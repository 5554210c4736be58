#pragma once
// The eyes of a patrol enemy, on one of its children: a ray along the child's forward that alerts
// the enemy while it meets the player, and a trigger volume that alerts it when a bullet passes.
#include "engine/core/Behaviour.h"

namespace veltrane {

class Enemy;

class DetectAndAlert : public Behaviour {
    VELTRANE_COMPONENT(DetectAndAlert, Behaviour)
public:
    int distance = 100;

    static void describe(TypeBuilder<DetectAndAlert>& t);

    void update() override;
    void on_trigger_enter(Collider& other) override;

protected:
    // What the ray looks for, and whether the detector goes after its first sighting.
    virtual const char* seen_tag() const { return "Player"; }
    virtual bool once() const { return false; }

private:
    Enemy* enemy() const;
};

} // namespace veltrane
