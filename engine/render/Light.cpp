/*
 * Ties the names of the two light enums and the six Light fields to the engine's type description,
 * so lights can be read from data by name.
 */
#include "engine/render/Light.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

// Order follows the enumerators.
VELTRANE_ENUM_NAMES(LightType, "directional", "point")
VELTRANE_ENUM_NAMES(SkyPreset, "clear", "overcast", "dusk", "night")

void Light::describe(TypeBuilder<Light>& t) {
    t.field("type", &Light::light_type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows)
        .field("preset", &Light::preset);
}

VELTRANE_REGISTER(Light)

} // namespace veltrane
