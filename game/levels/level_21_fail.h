#pragma once
// Result-key watcher of one of the oldest missions. The looter is the target, the man a bystander.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_21_fail : public ResultWatcher {
    VELTRANE_COMPONENT(level_21_fail, ResultWatcher)
public:
    Ref<SceneObject> looch, civil_man;

    static void describe(TypeBuilder<level_21_fail>& t);

protected:
    void watch() override;
    std::string_view failing_tag() const override { return "civil_enemy"; }
};

} // namespace veltrane
