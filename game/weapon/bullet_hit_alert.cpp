/*
 * Passes the touch of an object tagged `Bullet` on to the Enemy component of the linked object;
 * without a link or that component nothing happens.
 */
#include "game/weapon/bullet_hit_alert.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/characters/Enemy.h"

namespace veltrane {

void bullet_hit_alert::describe(TypeBuilder<bullet_hit_alert>& t) {
    t.field("enemy", &bullet_hit_alert::enemy);
}

void bullet_hit_alert::on_trigger_enter(Collider& other) {
    if (other.object().tag != "Bullet" || !enemy) return;
    if (Enemy* e = enemy->get_component<Enemy>()) e->AlertEnemy();
}

VELTRANE_REGISTER(bullet_hit_alert)

} // namespace veltrane
