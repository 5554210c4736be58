/*
 * Places its own object on one of the listed points, once at start, picked by the saved `Level`
 * number.
 */
#include "game/missions/Player.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"

namespace veltrane {

void Player::describe(TypeBuilder<Player>& t) {
    t.field("PlayerStartingPoint", &Player::PlayerStartingPoint);
}

void Player::start() {
    // `Level` counts from 1, so 3 picks entry 2; a missing or empty entry leaves the object in
    // place.
    const Ref<SceneObject>* point =
        mission::at(PlayerStartingPoint, Prefs::get_int(keys::Level) - 1);
    if (!point || !*point) return;
    transform().set_position_and_rotation((*point)->transform().position(),
                                          (*point)->transform().rotation());
}

VELTRANE_REGISTER(Player)

} // namespace veltrane
