#pragma once
// A light the window draws with: the sun (directional, along the object's forward) or a point
// light at the object's position. Data only.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace veltrane {

enum class LightType { Directional, Point };
// The time of day and weather the sun brings to the scene: sky, haze, shade and whether the
// street lamps and windows are lit.
enum class SkyPreset { Clear, Overcast, Dusk, Night };

class Light : public Behaviour {
    VELTRANE_COMPONENT(Light, Behaviour)
public:
    LightType light_type = LightType::Directional;
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    float range = 10; // point lights
    bool shadows = true;
    SkyPreset preset = SkyPreset::Clear; // the sun's only

    static void describe(TypeBuilder<Light>& t);
};

} // namespace veltrane
