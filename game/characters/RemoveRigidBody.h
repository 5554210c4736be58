#pragma once
// A ragdoll part that stops where it lands: on its first contact its rigid body turns kinematic
// and its capsule collider goes off. Written with the physics service (rigid bodies, colliders).
#include "engine/core/Behaviour.h"

namespace veltrane {

class RemoveRigidBody : public Behaviour {
    VELTRANE_COMPONENT(RemoveRigidBody, Behaviour)
public:
    static void describe(TypeBuilder<RemoveRigidBody>& t);
};

} // namespace veltrane
