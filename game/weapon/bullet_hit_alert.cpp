#include "game/weapon/bullet_hit_alert.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void bullet_hit_alert::describe(TypeBuilder<bullet_hit_alert>& t) {
    t.field("enemy", &bullet_hit_alert::enemy);
}

VELTRANE_REGISTER(bullet_hit_alert)

} // namespace veltrane
