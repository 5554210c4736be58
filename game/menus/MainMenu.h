#pragma once
// Main menu of the menu scene.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class MainMenu : public Behaviour {
    VELTRANE_COMPONENT(MainMenu, Behaviour)
public:
    // Progress of the coin count-up animations.
    static inline int num_coin_add = 0;
    static inline int c_val = 0;

    // The last one created; null once its scene is gone.
    static inline Ref<MainMenu> instance;

    static void describe(TypeBuilder<MainMenu>& t);

    void awake() override;
};

} // namespace veltrane
