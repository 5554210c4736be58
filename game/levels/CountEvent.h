#pragma once
// A level's cue tied to the target count: the first frame the count is at most `AtMost`, every
// component of `Receiver` that has `Operation` runs it, once. Used where a script waits for a
// scene event that follows a kill (the gang reacting to one of its own going down).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace veltrane {

class CountEvent : public Behaviour {
    VELTRANE_COMPONENT(CountEvent, Behaviour)
public:
    int AtMost = 0;
    Ref<SceneObject> Receiver;
    std::string Operation;

    static void describe(TypeBuilder<CountEvent>& t);

    void update() override;

private:
    bool fired_ = false;
};

} // namespace veltrane
