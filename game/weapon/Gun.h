#pragma once
// The mission's rifle. Its statics are the outcome of the shots of the current mission; the
// rifle sets them back at every mission start.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Gun : public Behaviour {
    VELTRANE_COMPONENT(Gun, Behaviour)
public:
    // The rifle accepts shots, zoom and bolt; cleared by the decisive hit.
    static inline bool Active = true;
    // Outcome code of the last shot that hit a target or decided the mission.
    static inline int Var1 = 0;
    // 1 once a shot has ended the mission as a success.
    static inline int dummyVar = 0;
    // Head shots in the current mission.
    static inline int HeadshotCounter = 0;
    // Zeroed at every mission start; nothing raises it.
    static inline int BodyShotCounter = 0;
    // Running targets killed in the current mission.
    static inline int running_killing_counter = 0;
    // Which of the two bullet-follow objects the next tracked shot uses (0 or 1).
    static inline int bullet_display_number = 0;

    // The last one created; null once its scene is gone.
    static inline Ref<Gun> instance;

    static void describe(TypeBuilder<Gun>& t);

    void awake() override;
};

} // namespace veltrane
