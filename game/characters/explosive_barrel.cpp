#include "game/characters/explosive_barrel.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void explosive_barrel::describe(TypeBuilder<explosive_barrel>& t) {
    t.field("radius", &explosive_barrel::radius)
        .field("power", &explosive_barrel::power)
        .op("explode", &explosive_barrel::explode);
}

void explosive_barrel::explode() {}

VELTRANE_REGISTER(explosive_barrel)

} // namespace veltrane
