#pragma once
// Result-key watcher of one of the oldest missions. One target, who escapes when the helicopter
// reaches the volume.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_8_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_8_failed, ResultWatcher)
public:
    Ref<SceneObject> civil;

    static void describe(TypeBuilder<level_8_failed>& t);

protected:
    void watch() override;
    std::string_view failing_tag() const override { return "helicoptor"; }
};

} // namespace veltrane
