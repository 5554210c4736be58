#pragma once
// Small steps the level scripts share: animation parameters and navigation agents of a
// character that may be gone, and the rifle's outcome as the scripts read it. A missing
// character or component leaves that one step undone.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string_view>

namespace veltrane {

class Animator;
class NavMeshAgent;
class SceneObject;

namespace staging {

// The character's animation controller: on the object itself, else the first one below it.
Animator* animator_of(SceneObject* character);
void set_bool(SceneObject* character, std::string_view parameter, bool value);
void set_trigger(SceneObject* character, std::string_view parameter);
inline void set_bool(const Ref<SceneObject>& character, std::string_view parameter, bool value) {
    set_bool(character.get(), parameter, value);
}
inline void set_trigger(const Ref<SceneObject>& character, std::string_view parameter) {
    set_trigger(character.get(), parameter);
}
// The navigation agent on the character or the first one below it.
NavMeshAgent* agent_of(SceneObject* character);
void enable_agent(SceneObject* character, bool enabled);
inline void enable_agent(const Ref<SceneObject>& character, bool enabled) {
    enable_agent(character.get(), enabled);
}

// The man is there and standing: active, and his damage record, if he has one, not run out.
bool alive(const Ref<SceneObject>& man);

// A countdown owned by a script: from `delay` seconds on, `amount` comes off `health` every
// `period` seconds while it is at least 0 and nothing decisive has happened. `health` is the
// owner's field, which outlives the routine.
Routine run_down(float& health, float amount, float delay, float period);

// Nothing decisive has happened yet (the rifle's outcome code is 0).
bool no_decisive_shot();
// The rifle has already failed the mission (outcome code 2).
bool rifle_failed();

// The fail volume of the staged levels: every character halts and the mission is lost with the
// target-lost reason, unless the rifle has failed it already. False when nothing was reported.
bool fail_lost_target();

} // namespace staging
} // namespace veltrane
