#pragma once
// Result-key watcher of one of the oldest missions. A perpetrator and his victim; the victim is
// tested first.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_15_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_15_failed, ResultWatcher)
public:
    Ref<SceneObject> civil_victim, civil_perpetrator;

    static void describe(TypeBuilder<level_15_failed>& t);

protected:
    void watch() override;
};

} // namespace veltrane
