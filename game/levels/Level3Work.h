#pragma once
// A dog trots in with a bag, stops and barks, and drops it; a man walks up with a companion,
// picks the bag up and walks off with it. Until he has it he is a passer-by (shooting him is
// killing an innocent); from the pick-up on he is the target. Spotting the sniper (`just_run`)
// ends the staging: nobody walks up, and a man already there does not pick up or walk on.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Level3Work : public Behaviour {
    VELTRANE_COMPONENT(Level3Work, Behaviour)
public:
    static inline Ref<Level3Work> instance;

    Ref<SceneObject> Dog;
    float dog_stoping_time = 0;
    Ref<SceneObject> DogsBag;  // on the dog's back
    Ref<SceneObject> RealBag;  // on the ground where the dog stops
    Ref<SceneObject> RealBag2; // in the man's hand
    Ref<SceneObject> RealTarget, pasive_Target2;
    bool just_run = false;
    bool flag = true; // kept for the scene

    static void describe(TypeBuilder<Level3Work>& t);

    void awake() override;
    void start() override;

    void dog_stop();
    void end_barking();
    void walk();
    void pick_up();
    void swap_bags();
    void walk_on();
};

} // namespace veltrane
