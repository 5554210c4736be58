#include "game/weapon/Gun.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void Gun::describe(TypeBuilder<Gun>& t) {
    t.static_field("Active", &Gun::Active)
        .static_field("Var1", &Gun::Var1)
        .static_field("dummyVar", &Gun::dummyVar)
        .static_field("HeadshotCounter", &Gun::HeadshotCounter)
        .static_field("BodyShotCounter", &Gun::BodyShotCounter)
        .static_field("running_killing_counter", &Gun::running_killing_counter)
        .static_field("bullet_display_number", &Gun::bullet_display_number);
}

void Gun::awake() { instance = this; }

VELTRANE_REGISTER(Gun)

} // namespace veltrane
