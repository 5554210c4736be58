#pragma once
// Further steps of the level scripts, beside those of LevelStaging.h: pose a character through
// a controller reference, speed up its agent, make it flee or stop walking, turn it, and write
// the result key. Every step skips a reference that is empty or gone.
#include "engine/core/Ref.h"
#include "game/levels/LevelStaging.h"

#include <string_view>
#include <vector>

namespace veltrane {

class Animator;
class SceneObject;

namespace staging {

void set_bool(const Ref<Animator>& anim, std::string_view name, bool value);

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

// A talking group whose armed man draws when someone arrives: before, the first talks and the
// second is on the phone, all standing; the draw shows the gun and stops him; the group then
// bolts, and he follows later. The timings are the callers'.
void group_talks(const std::vector<Ref<SceneObject>>& group, const Ref<SceneObject>& gun);
void draw_gun(const Ref<SceneObject>& gunman, const Ref<SceneObject>& gun);
void break_into_run(const Ref<SceneObject>& character);

// A character changes sides: the tag goes on the character and on each of its solid collider
// objects, since the shot resolution reads the tag of the object it hit (the head box too).
void retag(SceneObject* character, std::string_view tag);

// The result key of the oldest missions: "complete" or "failed".
void write_result(std::string_view word);

} // namespace staging
} // namespace veltrane
