/*
 * Moves the referenced `player`, not its own object, onto the point listed for the current
 * campaign level, once at start.
 */
#include "game/missions/SetPositionOfPlayer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void SetPositionOfPlayer::describe(TypeBuilder<SetPositionOfPlayer>& t) {
    t.field("LevelPositions", &SetPositionOfPlayer::LevelPositions)
        .field("player", &SetPositionOfPlayer::player);
}

void SetPositionOfPlayer::start() {
    const Ref<SceneObject>* point = mission::at(LevelPositions, mission::campaign_level());
    // An unset player, a level without an entry or an empty entry leaves the player where it
    // stood.
    if (!player || !point || !*point) return;
    player->transform().set_position_and_rotation((*point)->transform().position(),
                                                  (*point)->transform().rotation());
}

VELTRANE_REGISTER(SetPositionOfPlayer)

} // namespace veltrane
