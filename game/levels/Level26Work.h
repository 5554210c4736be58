#pragma once
// Rick waits and his contact walks up to him. Rick cannot be hit until the contact has stopped
// to talk (or a target has been hit); then the contact counts as a target too, and after ten
// seconds of talk the two walk off together. Once one of them is down the other runs, if the
// player is still behind the scope a second later.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level26Work : public Behaviour {
    VELTRANE_COMPONENT(Level26Work, Behaviour)
public:
    Ref<SceneObject> RealTarget1; // Rick
    Ref<SceneObject> RealTarget2; // the contact, carrying StopManForLevel26
    float StartTimeToWalk = 0;    // kept for the scene
    bool FlagForAfterStopWork = true;
    bool flag = false; // armed

    static void describe(TypeBuilder<Level26Work>& t);

    void start() override;
    void update() override;
    void SetFlag();
    void walk_away();
    void run_away();

    // Switches the solid colliders of a character on: its body capsule and its head box.
    static void enable_body(SceneObject* character);
};

} // namespace veltrane
