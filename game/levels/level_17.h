#pragma once
// The older car-chase watcher: losing the gangster reports "complete", losing the security man
// "failed", over the result key, once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class level_17 : public Behaviour {
    VELTRANE_COMPONENT(level_17, Behaviour)
public:
    Ref<SceneObject> civil_security, civil_gangster;
    bool check = true;
    bool temp = false;

    static void describe(TypeBuilder<level_17>& t);

    void start() override;
    void update() override;
};

} // namespace veltrane
