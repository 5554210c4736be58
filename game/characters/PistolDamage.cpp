#include "game/characters/PistolDamage.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void PistolDamage::describe(TypeBuilder<PistolDamage>& t) {
    t.field("damage", &PistolDamage::damage).field("DamageCivil", &PistolDamage::DamageCivil);
}

VELTRANE_REGISTER(PistolDamage)

} // namespace veltrane
