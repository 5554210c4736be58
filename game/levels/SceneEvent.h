#pragma once
// A level's own cue for a named operation: when `Arriving` (any collider of it) enters this
// object's trigger volume, or, without `Arriving`, each time this object is shown, every
// component of `Receiver` that has `Operation` runs it, with `Argument` when one is given.
// With `once` only the first cue counts. Used where a script waits for a scene event (the target
// reaching his car, a gunman breaking into a run).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class SceneEvent : public Behaviour {
    VELTRANE_COMPONENT(SceneEvent, Behaviour)
public:
    Ref<SceneObject> Arriving;
    Ref<SceneObject> Receiver;
    std::string Operation;
    std::string Argument;
    bool once = true;

    static void describe(TypeBuilder<SceneEvent>& t);

    void on_enable() override;
    void on_trigger_enter(Collider& other) override;

private:
    void fire();
    bool fired_ = false;
};

} // namespace veltrane
