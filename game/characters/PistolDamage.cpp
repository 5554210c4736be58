/*
 * Spends an enemy pistol bullet on its first contact with an enemy or a civilian. The enabled flag
 * of the bullet's own box collider doubles as the record of that.
 */
#include "game/characters/PistolDamage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/Civilian.h"

namespace veltrane {

void PistolDamage::describe(TypeBuilder<PistolDamage>& t) {
    t.field("damage", &PistolDamage::damage).field("DamageCivil", &PistolDamage::DamageCivil);
}

void PistolDamage::on_trigger_enter(Collider& other) {
    const std::string& tag = other.object().tag;
    if (tag != "Enemy" && tag != "Civilian") return;
    // Without a box collider nothing marks the bullet as spent, so every civilian contact hurts
    // again.
    auto* box = get_component<BoxCollider>();
    // Contacts of the same step arrive together: once spent, the bullet hurts no one else.
    if (box && !box->enabled()) return;
    if (box) box->set_enabled(false);
    // An enemy only uses the bullet up.
    if (tag != "Civilian") return;
    if (auto* civilian = other.object().get_component_in_parent<Civilian>()) {
        civilian->DamageTake(DamageCivil);
        civilian->AlertEnemy();
    }
}

VELTRANE_REGISTER(PistolDamage)

} // namespace veltrane
