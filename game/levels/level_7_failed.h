#pragma once
// Result-key watcher of one of the oldest missions. One target.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_7_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_7_failed, ResultWatcher)
public:
    Ref<SceneObject> civil;

    static void describe(TypeBuilder<level_7_failed>& t);

protected:
    void watch() override;
};

} // namespace veltrane
