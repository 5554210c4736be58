#pragma once
// Result-key watcher of one of the oldest missions. Three targets.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_20_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_20_failed, ResultWatcher)
public:
    Ref<SceneObject> civil_red, civil_blue, civil_green;

    static void describe(TypeBuilder<level_20_failed>& t);

protected:
    void watch() override;
    std::string_view failing_tag() const override { return "civil_enemy"; }
};

} // namespace veltrane
