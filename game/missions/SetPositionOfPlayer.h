#pragma once
// Stands the player on a per-mission point of a table, by the campaign key.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class SetPositionOfPlayer : public Behaviour {
    VELTRANE_COMPONENT(SetPositionOfPlayer, Behaviour)
public:
    std::vector<Ref<SceneObject>> LevelPositions;
    Ref<SceneObject> player;

    static void describe(TypeBuilder<SetPositionOfPlayer>& t);

    void start() override;
};

} // namespace veltrane
