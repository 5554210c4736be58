#pragma once
// Result-key watcher of one of the oldest missions. The man in the cap is the target, the beggar a
// bystander.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_3_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_3_failed, ResultWatcher)
public:
    Ref<SceneObject> civil_cap, civil_beg;

    static void describe(TypeBuilder<level_3_failed>& t);

protected:
    void watch() override;
};

} // namespace veltrane
