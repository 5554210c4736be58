#include "engine/render/Light.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

VELTRANE_ENUM_NAMES(LightType, "directional", "point")

void Light::describe(TypeBuilder<Light>& t) {
    t.field("type", &Light::light_type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows);
}

VELTRANE_REGISTER(Light)

} // namespace veltrane
