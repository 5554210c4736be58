#pragma once
// A ragdoll part that stops where it lands: on its first contact its rigid body turns kinematic
// and its capsule collider goes off.
#include "engine/core/Behaviour.h"

namespace veltrane {

class RemoveRigidBody : public Behaviour {
    VELTRANE_COMPONENT(RemoveRigidBody, Behaviour)
public:
    static void describe(TypeBuilder<RemoveRigidBody>& t);

    void on_collision_enter(const Collision& contact) override;

private:
    bool landed_ = false;
};

} // namespace veltrane
