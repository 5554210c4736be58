/*
 * Takes its opening pose and its target from the children of the level copy that
 * mission_briefing_script creates, then eases toward a point near that target in each late update.
 * With `main_cam` set it skips the level copy and works with the target it already has.
 */
#include "game/missions/briefing_cam_work.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/missions/mission_briefing_script.h"

namespace veltrane {

void briefing_cam_work::describe(TypeBuilder<briefing_cam_work>& t) {
    t.field("target", &briefing_cam_work::target)
        .field("distance", &briefing_cam_work::distance)
        .field("height", &briefing_cam_work::height)
        .field("damping", &briefing_cam_work::damping)
        .field("smoothRotation", &briefing_cam_work::smoothRotation)
        .field("followBehind", &briefing_cam_work::followBehind)
        .field("rotationDamping", &briefing_cam_work::rotationDamping)
        .field("main_cam", &briefing_cam_work::main_cam)
        .field("cam_move_sound", &briefing_cam_work::cam_move_sound);
}

void briefing_cam_work::start() {
    if (main_cam) return;
    auto loader = mission_briefing_script::instance;
    // The level copy is made in the briefing script's awake, so it has to exist by now; without
    // one the camera stays put.
    if (!loader || !loader->mylevel) return;
    if (SceneObject* from = loader->mylevel->child(0))
        transform().set_position_and_rotation(from->transform().position(),
                                              from->transform().rotation());
    target = ref(loader->mylevel->child(1));
    if (cam_move_sound) cam_move_sound->play();
}

void briefing_cam_work::late_update() {
    if (!target) return;
    const Transform& aim = target->transform();
    // The point lies in the target's own space, (0, 3, -3) by default, so it swings round as the
    // target turns.
    const Vec3 wanted = aim.transform_point({0, height, followBehind ? -distance : distance});
    const float dt = Time::delta_time;
    // At damping 5 a 0.02 s frame closes a tenth of the gap; frames of 0.2 s or longer land on the
    // point.
    transform().set_position(glm::mix(transform().position(), wanted, clamp01(dt * damping)));
    const Vec3 to_target = aim.position() - transform().position();
    // A camera exactly on the target has no direction to look in.
    if (glm::length(to_target) <= 0) return;
    const Quat look = quat_look_rotation(to_target, aim.up());
    if (smoothRotation)
        transform().set_rotation(
            glm::slerp(transform().rotation(), look, clamp01(dt * rotationDamping)));
    else
        transform().look_at(aim.position(), aim.up());
}

VELTRANE_REGISTER(briefing_cam_work)

} // namespace veltrane
