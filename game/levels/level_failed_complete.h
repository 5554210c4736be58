#pragma once
// Level result channel of the oldest missions.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class level_failed_complete : public Behaviour {
    VELTRANE_COMPONENT(level_failed_complete, Behaviour)
public:
    // A result-screen detail.
    static inline bool gun_scope = false;

    // The last one created; null once its scene is gone.
    static inline Ref<level_failed_complete> instance;

    static void describe(TypeBuilder<level_failed_complete>& t);

    void awake() override;
};

} // namespace veltrane
