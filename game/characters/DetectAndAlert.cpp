/*
 * Turns two kinds of sensing, a ray on each frame and a trigger volume, into AlertEnemy() calls on
 * the Enemy found from the parent upwards.
 */
#include "game/characters/DetectAndAlert.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/characters/Enemy.h"

namespace veltrane {

void DetectAndAlert::describe(TypeBuilder<DetectAndAlert>& t) {
    t.field("distance", &DetectAndAlert::distance);
}

Enemy* DetectAndAlert::enemy() const {
    const SceneObject* parent = object().parent();
    return parent ? parent->get_component_in_parent<Enemy>() : nullptr;
}

void DetectAndAlert::update() {
    const Transform& t = transform();
    const auto hit = Physics::raycast(t.position(), t.forward(), static_cast<float>(distance));
    // Just one hit is tested, so an obstacle in front of the target hides it.
    if (!hit || !hit->object || hit->object->tag != seen_tag()) return;
    if (Enemy* e = enemy()) e->AlertEnemy();
    // Removes this component, not its object, even if no Enemy was found.
    if (once()) Runtime::destroy(this);
}

void DetectAndAlert::on_trigger_enter(Collider& other) {
    if (other.object().tag != "Bullet") return;
    if (Enemy* e = enemy()) e->AlertEnemy();
}

VELTRANE_REGISTER(DetectAndAlert)

} // namespace veltrane
