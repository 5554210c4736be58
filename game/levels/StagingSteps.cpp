/*
 * Poses and moves characters through their animation parameters, navigation agents and behaviour
 * controllers, acting on whichever of these are found. group_talks, draw_gun and break_into_run
 * are stages of one scene: the first two switch agents off, and the last switches them on again
 * along with the run trigger.
 */
#include "game/levels/StagingSteps.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Prefs.h"
#include "game/characters/Behaviour_AI.h"
#include "game/state/Keys.h"

#include <string>

namespace veltrane::staging {

void set_bool(const Ref<Animator>& anim, std::string_view name, bool value) {
    if (anim) anim->set_bool(name, value);
}

void set_agent_speed(SceneObject* character, float speed) {
    if (NavMeshAgent* agent = agent_of(character)) agent->speed = speed;
}

void flee(SceneObject* character, float speed) {
    if (!character) return;
    set_trigger(character, "turn_run_0");
    NavMeshAgent* agent = agent_of(character);
    if (!agent) return;
    if (speed >= 0) agent->speed = speed;
    if (agent->has_path()) return;
    // Looked for upwards, since the character given may be a body below the object that holds the
    // controller.
    const Behaviour_AI* ai = character->get_component_in_parent<Behaviour_AI>();
    if (!ai || ai->points.empty()) return;
    // Wraps an index past the end: with 4 points, 4 gives 0 and 5 gives 1. The empty list has to
    // be ruled out first, as a remainder by 0 is undefined.
    const size_t next = static_cast<size_t>(ai->destPoint) % ai->points.size();
    if (const SceneObject* way_out = ai->points[next].get())
        agent->set_destination(way_out->transform().position());
}

void stop_walking(SceneObject* character) {
    if (!character) return;
    set_bool(character, "Walk", false);
    // Looked for on this object alone, while the animator and agent are also found below it. A
    // caller whose controller sits on another object has to pass that one too.
    if (Behaviour_AI* ai = character->get_component<Behaviour_AI>()) ai->walk = false;
    set_agent_speed(character, 0);
}

SceneObject* owner(const Ref<Animator>& anim) {
    return anim ? &anim->object() : nullptr;
}

void set_yaw(SceneObject* character, float yaw) {
    if (!character) return;
    Vec3 angles = character->transform().euler_angles();
    angles.y = yaw;
    character->transform().set_euler_angles(angles);
}

void retag(SceneObject* character, std::string_view tag) {
    if (!character) return;
    // Trigger colliders on child objects are passed over, so a volume carried by the character
    // keeps its own tag.
    for (Collider* c : character->get_components_in_children<Collider>(true))
        if (!c->is_trigger) c->object().tag = std::string(tag);
    // Set separately because the character's own object may have no solid collider.
    character->tag = std::string(tag);
}

void write_result(std::string_view word) {
    Prefs::set_string(keys::level_failed_complete, std::string(word));
}

void group_talks(const std::vector<Ref<SceneObject>>& group, const Ref<SceneObject>& gun) {
    if (gun) gun->set_active(false);
    for (const Ref<SceneObject>& one : group)
        enable_agent(one, false);
    if (!group.empty()) set_bool(group[0], "talk", true);
    if (group.size() > 1) set_bool(group[1], "cell_talk", true);
}

void draw_gun(const Ref<SceneObject>& gunman, const Ref<SceneObject>& gun) {
    if (gun) gun->set_active(true);
    set_bool(gunman, "draw_gun", true);
    enable_agent(gunman, false);
}

void break_into_run(const Ref<SceneObject>& character) {
    enable_agent(character, true);
    set_trigger(character, "turn_run_0");
}

} // namespace veltrane::staging
