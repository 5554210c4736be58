#pragma once
// Result-key watcher of the talking group: two of them talk (one on the phone) until the armed
// man reaches the watcher's volume; then he draws his gun, the group bolts 3 s later and he
// follows 5 s after that. Killing him wins; killing any of the group but the first loses.
#include "game/levels/ResultWatcher.h"

#include <vector>

namespace veltrane {

class level_4_failed : public ResultWatcher {
    VELTRANE_COMPONENT(level_4_failed, ResultWatcher)
public:
    std::vector<Ref<SceneObject>> civil;
    Ref<SceneObject> civil_enemy, goal_1, gun;

    static void describe(TypeBuilder<level_4_failed>& t);

    void start() override;
    void group_runs();
    void enemy_runs();

protected:
    void watch() override;
    void on_volume(Collider& other) override;

private:
    bool drawn_ = false; // the draw is staged once, however many of his colliders arrive
};

} // namespace veltrane
