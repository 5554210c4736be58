#pragma once
// What a round leaves where it strikes: blood on a character, dust (and sparks on metal) on
// anything else. The mark is its own short-lived object, so it stays where the round struck
// whatever happens to what it struck.
#include "game/weapon/ShotHit.h"

namespace veltrane {

class SceneObject;

// Null when there is no active scene to put it in.
SceneObject* leave_impact_mark(const ShotHit& hit, bool on_character);

} // namespace veltrane
