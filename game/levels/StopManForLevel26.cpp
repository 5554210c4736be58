/*
 * Ends the walk on the animated body and on this object, starts the talking pose, and clears
 * `flag` last, so a script waiting on it finds him already stopped.
 */
#include "game/levels/StopManForLevel26.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/characters/Behaviour_AI.h"
#include "game/levels/StagingSteps.h"

namespace veltrane {

void StopManForLevel26::describe(TypeBuilder<StopManForLevel26>& t) {
    t.field("flag", &StopManForLevel26::flag);
}

void StopManForLevel26::on_trigger_enter(Collider& other) {
    if (other.object().name != "Stop Cube") return;
    other.set_enabled(false);
    // The controller the behaviour controller drives, where it names one.
    const Behaviour_AI* ai = get_component<Behaviour_AI>();
    SceneObject* body = ai && ai->anim ? &ai->anim->object() : &object();
    staging::stop_walking(body);
    // stop_walking clears `walk` only on the object it is given, and the body may lack the
    // controller. When both are one object, this repeats the same values.
    staging::stop_walking(&object());
    staging::set_bool(body, "Talking", true);
    flag = false;
}

VELTRANE_REGISTER(StopManForLevel26)

} // namespace veltrane
