#pragma once
// Result-key watcher of one of the oldest missions. One target.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_10_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_10_failed, ResultWatcher)
public:
    Ref<SceneObject> civil;

    static void describe(TypeBuilder<level_10_failed>& t);

protected:
    void watch() override;
};

} // namespace veltrane
