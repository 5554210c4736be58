#pragma once
// Steps shared by the self-running patrol characters (Enemy, Enemy_2, Civilian).
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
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

} // namespace veltrane::patrol
