#pragma once
// Older loading controller of a mission: fade, ammunition display and the shot budget.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class level_loading : public Behaviour {
    VELTRANE_COMPONENT(level_loading, Behaviour)
public:
    // A result-screen detail.
    static inline bool failed = false;

    // The last one created; null once its scene is gone.
    static inline Ref<level_loading> instance;

    static void describe(TypeBuilder<level_loading>& t);

    void awake() override;
};

} // namespace veltrane
