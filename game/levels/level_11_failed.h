#pragma once
// Result-key watcher of the rope escape: the target loses the mission if killed before the
// rope reaches the watcher's volume, and wins it once it has. It starts not watching for the
// win (`check` false) and with the early-kill rule armed (`check1`).
#include "game/levels/ResultWatcher.h"

namespace veltrane {

class level_11_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_11_failed, ResultWatcher)
public:
    Ref<SceneObject> civil1;
    bool check1 = true;

    static void describe(TypeBuilder<level_11_failed>& t);

    level_11_failed() { check = false; }
    void update() override;

protected:
    void on_volume(Collider& other) override;
};

} // namespace veltrane
