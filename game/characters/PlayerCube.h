#pragma once
// The player's body as the gunmen see it: the object tagged "PlayerCube" carries it with a
// trigger volume. A guard's projectile that reaches it ends there and is counted as a hit, which
// the health display flashes; the health itself is the level script's (the drain under fire).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class PlayerCube : public Behaviour {
    VELTRANE_COMPONENT(PlayerCube, Behaviour)
public:
    int hits = 0;             // projectiles that reached the player in this mission
    float last_hit_time = -1; // game time of the latest, -1 before any

    static inline Ref<PlayerCube> instance;

    static void describe(TypeBuilder<PlayerCube>& t);

    void awake() override { instance = ref(this); }
    void on_trigger_enter(Collider& other) override;

    // A hit landed within the last `seconds` of game time.
    bool hit_within(float seconds) const;
};

} // namespace veltrane
