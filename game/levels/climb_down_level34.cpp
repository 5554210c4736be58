/*
 * Moves a character in a straight line to a target by writing its position each frame, then hands
 * it back to its agent and behaviour controller when it touches the object named Run. Nothing
 * moves until the mission_initial_work instance has disable_enable_bool set. Of the two flags,
 * nav_bool limits the agent's switch-off to one time and reached_bool ends the movement for good.
 */
#include "game/levels/climb_down_level34.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/characters/Behaviour_AI.h"
#include "game/missions/mission_initial_work.h"

namespace veltrane {

void climb_down_level34::describe(TypeBuilder<climb_down_level34>& t) {
    using C = climb_down_level34;
    t.field("nav_bool", &C::nav_bool)
        .field("reached_bool", &C::reached_bool)
        .field("target", &C::target)
        .field("speed", &C::speed);
}

void climb_down_level34::update() {
    const mission_initial_work* level = mission_initial_work::instance.get();
    if (!level || !level->disable_enable_bool) return;
    if (!nav_bool) {
        // The agent goes off so that it does not steer the transform the climb is writing to.
        nav_bool = true;
        if (auto* agent = get_component<NavMeshAgent>()) agent->set_enabled(false);
    }
    const Behaviour_AI* ai = get_component<Behaviour_AI>();
    if (reached_bool || (ai && ai->wait_for_bullet) || !target) return;
    const Vec3 from = transform().position();
    const Vec3 to = target->transform().position();
    const Vec3 gap = to - from;
    const float step = speed * Time::delta_time;
    const float length = glm::length(gap);
    // A remaining distance within one step lands exactly on the target, which also avoids dividing
    // by a zero length. At speed 1 and a frame of 0.02 s, a gap of 0.5 is closed by 0.02 / 0.5 =
    // 0.04 of its length.
    transform().set_position(length <= step ? to : from + gap * (step / length));
}

void climb_down_level34::on_trigger_enter(Collider& other) {
    if (other.object().name != "Run") return;
    reached_bool = true;
    if (auto* agent = get_component<NavMeshAgent>()) agent->set_enabled(true);
    if (auto* ai = get_component<Behaviour_AI>()) ai->run_fun();
}

VELTRANE_REGISTER(climb_down_level34)

} // namespace veltrane
