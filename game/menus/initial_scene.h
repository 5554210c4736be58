#pragma once
// The smallest start: half a second, then the menu scene.
#include "engine/core/Behaviour.h"

namespace veltrane {

class initial_scene : public Behaviour {
    VELTRANE_COMPONENT(initial_scene, Behaviour)
public:
    static void describe(TypeBuilder<initial_scene>& t);

    void start() override;
    void loaddd();
};

} // namespace veltrane
