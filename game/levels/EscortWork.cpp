/*
 * Runs the two timed sequences escort missions share, both as coroutines. The cut scene hides the
 * controls, changes the scene behind a white flash and hands over to the mission through
 * cut_scene_shown() and cut_scene_over(). The shooter cycles flash a gun and call the virtual
 * fire_projectile() for as long as player_alive() holds. Their state is one running flag for the
 * cut scene and one flag per shooter slot.
 */
#include "game/levels/EscortWork.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "game/characters/Behaviour_AI.h"
#include "game/levels/StagingSteps.h"
#include "game/missions/MissionContext.h"
#include "game/missions/briefing_cam_work.h"
#include "game/missions/mission_briefing_script.h"

namespace veltrane {

void EscortWork::describe(TypeBuilder<EscortWork>& t) {
    using E = EscortWork;
    t.field("player", &E::player)
        .field("agent", &E::agent)
        .field("cut_scene_cam", &E::cut_scene_cam)
        .field("cut_scene_from_point", &E::cut_scene_from_point)
        .field("cut_scene_to_point", &E::cut_scene_to_point)
        .field("controls_panel", &E::controls_panel)
        .field("briefing_panel", &E::briefing_panel)
        .field("short_briefing_text_cut_scene", &E::short_briefing_text_cut_scene)
        .field("long_briefing_text_cut_scene", &E::long_briefing_text_cut_scene)
        .field("white_cut_scene_panel", &E::white_cut_scene_panel)
        .field("player_position_cut_scene", &E::player_position_cut_scene)
        .field("player_cube", &E::player_cube);
}

void EscortWork::awake() {
    // Without a briefing the references keep the values set in the editor.
    if (const mission_briefing_script* b = mission_briefing_script::instance.get()) {
        player = b->player;
        cut_scene_cam = b->enemy_focus_camera;
        controls_panel = b->controller_panel;
        briefing_panel = b->briefing_panel_cut_scene;
        short_briefing_text_cut_scene = b->short_briefing_text_cut_scene;
        long_briefing_text_cut_scene = b->long_briefing_text_cut_scene;
        white_cut_scene_panel = b->white_cut_scene_panel;
    }
    ReturnFire::awake();
}

namespace {

void write_text(const Ref<SceneObject>& object, const std::string& line) {
    if (!object) return;
    if (Text* text = object->get_component<Text>()) text->text = line;
}

} // namespace

Behaviour_AI* EscortWork::ai_of(const Ref<SceneObject>& character) {
    return character ? character->get_component<Behaviour_AI>() : nullptr;
}

void EscortWork::put_at(const Ref<SceneObject>& object, const Ref<SceneObject>& point) {
    if (object && point)
        object->transform().set_position_and_rotation(point->transform().position(),
                                                      point->transform().rotation());
}

void EscortWork::clear_overlay(Color& overlay) {
    overlay.a = 0;
    paint_blood(overlay);
}

void EscortWork::start_cut_scene(const std::string& short_line, const std::string& long_line,
                                 bool turn_camera) {
    start_routine("cut_scene", cut_scene(short_line, long_line, turn_camera));
}

// The lines are taken by value because the routine outlives the call that started it; references
// to the caller's strings could dangle after the first wait. The waits add up to 1 + 1 + 5 = 7 s,
// which cut_scene_length must match.
Routine EscortWork::cut_scene(std::string short_line, std::string long_line, bool turn_camera) {
    cut_scene_running_ = true;
    // A local colour is painted, so a mission's own overlay colour keeps its value.
    Color clear{1, 0, 0, 0};
    clear_overlay(clear);
    mission::show(controls_panel, false);
    write_text(short_briefing_text_cut_scene, short_line);
    write_text(long_briefing_text_cut_scene, long_line);
    mission::show(white_cut_scene_panel, true);
    // The camera is placed before it is switched on a second later, so its view opens at the start
    // point.
    if (cut_scene_cam && cut_scene_from_point) {
        if (turn_camera)
            put_at(cut_scene_cam, cut_scene_from_point);
        else
            cut_scene_cam->transform().set_position(cut_scene_from_point->transform().position());
    }
    co_await wait_seconds(1);
    // Called before the player is moved, so the mission still finds him at his old place here.
    cut_scene_shown();
    // Behind the flash the player goes to where the scene is watched from, and the camera and
    // the two lines come up.
    put_at(player, player_position_cut_scene);
    put_at(player_cube, player_position_cut_scene);
    mission::show(briefing_panel, true);
    if (cut_scene_cam) {
        // The target is set before the camera object goes active, so it has its point from the
        // start.
        if (auto* follow = cut_scene_cam->get_component<briefing_cam_work>())
            follow->target = cut_scene_to_point;
        cut_scene_cam->set_active(true);
    }
    co_await wait_seconds(1);
    mission::show(white_cut_scene_panel, false);
    co_await wait_seconds(5);
    mission::show(briefing_panel, false);
    mission::show(cut_scene_cam, false);
    mission::show(controls_panel, true);
    // Cleared before the hook, so cut_scene_running() already answers false inside
    // cut_scene_over().
    cut_scene_running_ = false;
    cut_scene_over();
}

// With `plant` the shooter is also kept from walking: its controller may no longer walk it and its
// navigation agent is stopped and disabled. Without it only the facing and the "Shoot" pose
// change.
void EscortWork::take_aim(SceneObject& shooter, bool plant) {
    if (plant) {
        if (auto* ai = shooter.get_component<Behaviour_AI>()) ai->can_walk = false;
        if (NavMeshAgent* nav = staging::agent_of(&shooter)) {
            nav->speed = 0;
            nav->set_enabled(false);
        }
    }
    if (SceneObject* marker = Runtime::find_with_tag("PlayerCube"))
        face(shooter, marker->transform().position());
    if (Animator* anim = staging::animator_of(&shooter)) anim->set_bool("Shoot", true);
}

// A slot outside 0 to 3 counts as not running.
bool EscortWork::shooter_cycle_running(int slot) const {
    return slot >= 0 && slot < 4 && slot_running_[slot];
}

void EscortWork::start_shooter_cycle(int slot, Ref<SceneObject> shooter, Ref<SceneObject> gun,
                                     float delay, float period) {
    // The range test comes first, as it guards the index into slot_running_. A slot stays taken
    // until its routine ends, so a restart before then is ignored.
    if (slot < 0 || slot >= 4 || slot_running_[slot] || !shooter || !player_alive()) return;
    start_routine("shooter_cycle" + std::to_string(slot),
                  shooter_cycle(slot, shooter, gun, delay, period));
}

Routine EscortWork::shooter_cycle(int slot, Ref<SceneObject> shooter, Ref<SceneObject> gun,
                                  float delay, float period) {
    slot_running_[slot] = true;
    co_await wait_seconds(delay);
    // Shooter, gun and player are tested once per round, so a shooter that goes during a wait
    // fires no further shot.
    while (shooter && gun && player_alive()) {
        SceneObject* flash = gun->child(0);
        if (flash) {
            flash->set_active(true);
            fire_projectile(flash->transform().position());
        }
        co_await wait_seconds(0.15f);
        // The gun may have been destroyed during the wait, so it and its flash are looked up
        // afresh.
        if (gun)
            if (SceneObject* f = gun->child(0)) f->set_active(false);
        // The 0.15 s of flash counts towards the period: with a period of 1 s the gun is dark for
        // 0.85 s. `period` must not be below 0.15.
        co_await wait_seconds(period - 0.15f);
    }
    // Reached only when the loop ends, up to one period after the shooter or player has gone; from
    // then on the slot can be started again.
    slot_running_[slot] = false;
}

VELTRANE_REGISTER(EscortWork)

} // namespace veltrane
