#pragma once
// The small steps the level scripts are built from: pose a character through its animation
// controller, switch or speed up its navigation agent, stop it walking, and write the result
// key. Every step skips a reference that is empty or gone, as the scripts expect.
#include "engine/core/Ref.h"

#include <string_view>

namespace veltrane {

class Animator;
class SceneObject;

namespace staging {

// A bool or trigger parameter on the controller of `character` (its own, else the first one
// below it).
void set_bool(SceneObject* character, std::string_view name, bool value);
void set_bool(const Ref<Animator>& anim, std::string_view name, bool value);
void set_trigger(SceneObject* character, std::string_view name);
void set_trigger(const Ref<Animator>& anim, std::string_view name);

// The navigation agent of a character: on its own object or a parent (a controller may sit on
// the model below the agent).
void set_agent_enabled(SceneObject* character, bool enabled);
void set_agent_speed(SceneObject* character, float speed);

// A character told to flee by a shot: the trigger `turn_run_0`, and the speed when one is given
// (negative: the agent's own). One whose agent has nowhere to go heads for the next waypoint of
// its behaviour controller, which is where the level puts its way out.
void flee(SceneObject* character, float speed = -1);

// Stop walking: `Walk` false, the behaviour controller's `walk` false, agent speed 0.
void stop_walking(SceneObject* character);

// The character's object when the controller is set (for scripts whose references are
// controllers).
SceneObject* owner(const Ref<Animator>& anim);

// Turns a character to a world yaw, keeping its pitch and roll.
void set_yaw(SceneObject* character, float yaw);

// The result key of the oldest missions: "complete" or "failed".
void write_result(std::string_view word);

} // namespace staging
} // namespace veltrane
