#pragma once
// Pause menu and back key of the gameplay scenes.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class pause_game : public Behaviour {
    VELTRANE_COMPONENT(pause_game, Behaviour)
public:
    // Open the second upgrade screen's rifle browsing after returning from a mission.
    static inline bool gun_up = false;

    // The last one created; null once its scene is gone.
    static inline Ref<pause_game> instance;

    static void describe(TypeBuilder<pause_game>& t);

    void awake() override;
};

} // namespace veltrane
