#pragma once
// Result-key watcher of one of the oldest missions. Two targets; the helicopter reaching the volume
// loses.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_18_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_18_failed, ResultWatcher)
public:
    Ref<SceneObject> civil, civil_1;

    static void describe(TypeBuilder<level_18_failed>& t);

protected:
    void watch() override;
    std::string_view failing_tag() const override { return "helicoptor"; }
};

} // namespace veltrane
