#pragma once
// Result-key watcher of one of the oldest missions. Green is the target; red and blue are
// bystanders.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_2_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_2_failed, ResultWatcher)
public:
    Ref<SceneObject> civil_red, civil_blue, civil_green;

    static void describe(TypeBuilder<level_2_failed>& t);

protected:
    void watch() override;
    std::string_view failing_tag() const override { return "civil_enemy"; }
};

} // namespace veltrane
