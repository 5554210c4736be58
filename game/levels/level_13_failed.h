#pragma once
// Result-key watcher of one of the oldest missions. A villain and his victim; the victim is tested
// first, so both dying at once loses.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_13_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_13_failed, ResultWatcher)
public:
    Ref<SceneObject> civil, villian;

    static void describe(TypeBuilder<level_13_failed>& t);

protected:
    void watch() override;
};

} // namespace veltrane
