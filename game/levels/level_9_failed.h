#pragma once
// Result-key watcher of one of the oldest missions. Two soldiers; a civilian reaching the volume
// loses.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_9_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_9_failed, ResultWatcher)
public:
    Ref<SceneObject> soldier_1, soldier_2;

    static void describe(TypeBuilder<level_9_failed>& t);

protected:
    void watch() override;
    std::string_view failing_tag() const override { return "Civilian"; }
};

} // namespace veltrane
