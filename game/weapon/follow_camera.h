#pragma once
// Close-up camera of the rifle parts on the second upgrade screen.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class follow_camera : public Behaviour {
    VELTRANE_COMPONENT(follow_camera, Behaviour)
public:
    // Which rifle part the second upgrade screen shows.
    static inline bool scope_bool = false;
    static inline bool muzzle_bool = false;
    static inline bool magazine_bool = false;
    static inline bool ammo_bool = false;

    // The last one created; null once its scene is gone.
    static inline Ref<follow_camera> instance;

    static void describe(TypeBuilder<follow_camera>& t);

    void awake() override;
};

} // namespace veltrane
