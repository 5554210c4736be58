#include "game/characters/PistolDamage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"

namespace veltrane {

void PistolDamage::describe(TypeBuilder<PistolDamage>& t) {
    t.field("damage", &PistolDamage::damage).field("DamageCivil", &PistolDamage::DamageCivil);
}

void PistolDamage::on_trigger_enter(Collider& other) {
    const std::string& tag = other.object().tag;
    if (tag != "Enemy" && tag != "Civilian") return;
    if (auto* box = get_component<BoxCollider>()) box->set_enabled(false);
}

VELTRANE_REGISTER(PistolDamage)

} // namespace veltrane
