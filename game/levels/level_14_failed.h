#pragma once
// Result-key watcher of one of the oldest missions. A thief among three bystanders; the car
// reaching the volume loses.
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_14_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_14_failed, ResultWatcher)
public:
    Ref<SceneObject> civil_red, civil_blue, civil_green, thief;

    static void describe(TypeBuilder<level_14_failed>& t);

protected:
    void watch() override;
    std::string_view failing_tag() const override { return "car"; }
};

} // namespace veltrane
