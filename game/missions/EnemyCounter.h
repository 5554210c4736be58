#pragma once
// The completion check on `Dorvan Script`: the number of targets still alive and, once it
// reaches zero, the one test of the mission's rules that reports the win (or, for a set rule
// that is not met, the failure).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class EnemyCounter : public Behaviour {
    VELTRANE_COMPONENT(EnemyCounter, Behaviour)
public:
    int TotalEnemies = 0; // the editor value stands for levels the table leaves out
    bool flag = false;    // armed: the mission is still being played
    int a = 0;            // the count the mission started with

    static inline Ref<EnemyCounter> instance;

    static void describe(TypeBuilder<EnemyCounter>& t);

    // The target count of a mission, or -1 where the scene's value stands.
    static int target_count(int mode, int level);

    void awake() override;
    void start() override { flag = true; }
    void update() override;

    // The brave-heart special ending: hands over to the escort script, which reports itself.
    // That script arrives with the level scripts.
    void endinglvl4braveheart();

private:
    void evaluate_rules();
};

} // namespace veltrane
