#pragma once
// Fills a loading bar by one unit a frame up to just past 100.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Slider;

class SliderScript : public Behaviour {
    VELTRANE_COMPONENT(SliderScript, Behaviour)
public:
    Ref<Slider> loadingBar;

    static void describe(TypeBuilder<SliderScript>& t);

    void update() override;
};

} // namespace veltrane
