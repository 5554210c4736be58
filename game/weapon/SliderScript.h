#pragma once
// Fills a loading bar by one unit a frame up to 100; with sliders.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Slider;

class SliderScript : public Behaviour {
    VELTRANE_COMPONENT(SliderScript, Behaviour)
public:
    Ref<Slider> loadingBar; // reflected with sliders

    static void describe(TypeBuilder<SliderScript>& t);
};

} // namespace veltrane
