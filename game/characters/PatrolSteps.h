#pragma once
// Steps shared by the self-running patrol characters (Enemy, Enemy_2, Civilian).
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"

#include <string>
#include <vector>

namespace veltrane::patrol {

// The pause at every patrol point.
inline constexpr float stop_seconds = 3;

inline void param(Animator* anim, const char* name, bool value) {
    if (anim) anim->set_bool(name, value);
}

inline void agent_on(NavMeshAgent* agent, bool on) {
    if (agent) agent->set_enabled(on);
}

// The point after `index` in a loop of `count` (an index out of range starts again at 0).
inline int next_point(int index, size_t count) {
    if (count == 0) return 0;
    if (index < 0 || index + 1 >= static_cast<int>(count)) return 0;
    return index + 1;
}

inline void head_for(NavMeshAgent* agent, const std::vector<Ref<SceneObject>>& points, int index) {
    if (!agent || index < 0 || index >= static_cast<int>(points.size())) return;
    if (const SceneObject* p = points[static_cast<size_t>(index)].get())
        agent->set_destination(p->transform().position());
}

inline void play(SceneObject& self, const std::string& clip, float volume) {
    auto* source = self.get_component<AudioSource>();
    if (!source) return;
    source->volume = volume;
    if (clip.empty()) return;
    source->clip = clip;
    source->play();
}

// The steps below read the character's own fields by the names both kinds of patrol character
// give them (`naveagent`, `EnemyAnim`, `WalkingPoint`, `currentwalkpoint`, `FollowPlayer`,
// `EnemyDie`).

// Takes the character's own agent and animator where the scene leaves them unset, and sets off
// towards the current patrol point.
template <class Character> void set_off(Character& c) {
    if (!c.naveagent) c.naveagent = ref(c.template get_component<NavMeshAgent>());
    if (!c.EnemyAnim) c.EnemyAnim = ref(c.template get_component<Animator>());
    head_for(c.naveagent.get(), c.WalkingPoint, c.currentwalkpoint);
}

// The halt at a patrol point: stand for `stop_seconds`, then walk on to the next point. A
// character already chasing ignores its points. The routine belongs to the character, so its
// fields outlive it.
template <class Character> Routine stop_and_move(Character& c) {
    if (c.FollowPlayer) co_return;
    c.currentwalkpoint = next_point(c.currentwalkpoint, c.WalkingPoint.size());
    param(c.EnemyAnim.get(), "Idle", true);
    agent_on(c.naveagent.get(), false);
    co_await wait_seconds(stop_seconds);
    param(c.EnemyAnim.get(), "Idle", false);
    agent_on(c.naveagent.get(), true);
    head_for(c.naveagent.get(), c.WalkingPoint, c.currentwalkpoint);
}

// The fall at death: the pose freezes, the death clip plays and the character stops walking.
template <class Character> void fall(Character& c) {
    c.stop_routine("stop_and_move");
    c.FollowPlayer = false;
    if (c.EnemyAnim) c.EnemyAnim->set_enabled(false);
    play(c.object(), c.EnemyDie, 1);
    agent_on(c.naveagent.get(), false);
}

// The player is dead: a character firing at him or running at him goes back to standing.
template <class Character> void stand_down(Character& c) {
    c.FollowPlayer = false;
    Animator* anim = c.EnemyAnim.get();
    if (!anim) return;
    const std::string& state = anim->current_state_name();
    if (state == "Fire" || state == "Run") {
        anim->set_bool("Fire", false);
        anim->set_bool("Run", false);
        anim->set_bool("Idle", true);
    }
}

} // namespace veltrane::patrol
