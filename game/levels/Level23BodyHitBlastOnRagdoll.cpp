/*
 * Registers the component and exposes its one field by name; nothing here reads that field.
 */
#include "game/levels/Level23BodyHitBlastOnRagdoll.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void Level23BodyHitBlastOnRagdoll::describe(TypeBuilder<Level23BodyHitBlastOnRagdoll>& t) {
    t.field("Blast", &Level23BodyHitBlastOnRagdoll::Blast);
}

VELTRANE_REGISTER(Level23BodyHitBlastOnRagdoll)

} // namespace veltrane
