#pragma once
// Start point of the timed elimination mode: the player stands on point `Level` - 1.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class Player : public Behaviour {
    VELTRANE_COMPONENT(Player, Behaviour)
public:
    std::vector<Ref<SceneObject>> PlayerStartingPoint;

    static void describe(TypeBuilder<Player>& t);

    // `Level` 0 (never written) picks nothing.
    void start() override;
};

} // namespace veltrane
