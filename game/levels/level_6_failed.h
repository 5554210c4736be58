#pragma once
// Result-key watcher of one of the oldest missions. Both blue ones are targets; the red and green
// ones are bystanders.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_6_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_6_failed, ResultWatcher)
public:
    Ref<SceneObject> civil_red, civil_blue, civil_green, civil_red1, civil_blue1, civil_green1;

    static void describe(TypeBuilder<level_6_failed>& t);

protected:
    void watch() override;
};

} // namespace veltrane
