#pragma once
// Carried by the bomber mission's ragdolls; it has no behaviour of its own.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level23BodyHitBlastOnRagdoll : public Behaviour {
    VELTRANE_COMPONENT(Level23BodyHitBlastOnRagdoll, Behaviour)
public:
    Ref<SceneObject> Blast; // not used

    static void describe(TypeBuilder<Level23BodyHitBlastOnRagdoll>& t);
};

} // namespace veltrane
