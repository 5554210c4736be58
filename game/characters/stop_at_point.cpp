/*
 * Halts a character when it enters the trigger of an object named exactly "stop_here".
 */
#include "game/characters/stop_at_point.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/characters/Behaviour_AI.h"

namespace veltrane {

void stop_at_point::describe(TypeBuilder<stop_at_point>&) {}

void stop_at_point::on_trigger_enter(Collider& other) {
    if (other.object().name != "stop_here") return;
    Log::line("stop_hhere");
    // The agent is switched off before the AI is told to idle; either component may be absent
    // without affecting the other.
    if (auto* agent = get_component<NavMeshAgent>()) agent->set_enabled(false);
    if (auto* ai = get_component<Behaviour_AI>()) ai->idle_fun();
}

VELTRANE_REGISTER(stop_at_point)

} // namespace veltrane
