#pragma once
// What the escort missions share: the briefing's cut-scene panels and camera, taken when the
// script is created; the cut scene itself (a white flash, the player moved to his cut-scene
// place, the camera following a point while two lines of text show); and the guards' own muzzle
// cycles, one per shooter, so a shooter that dies stops firing and a restarted cycle never
// doubles its flashes.
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "game/characters/ReturnFire.h"

#include <string>

namespace veltrane {

class Behaviour_AI;

class EscortWork : public ReturnFire {
    VELTRANE_COMPONENT(EscortWork, ReturnFire)
public:
    static constexpr float cut_scene_length = 7; // the flash, then six seconds of camera

    Ref<SceneObject> player, agent;
    Ref<SceneObject> cut_scene_cam, cut_scene_from_point, cut_scene_to_point;
    Ref<SceneObject> controls_panel, briefing_panel, short_briefing_text_cut_scene,
        long_briefing_text_cut_scene, white_cut_scene_panel;
    Ref<SceneObject> player_position_cut_scene;
    Ref<SceneObject> player_cube;

    static void describe(TypeBuilder<EscortWork>& t);

    void awake() override;

    // Starts the cut scene with its two lines; `turn_camera` also gives the camera the start
    // point's rotation.
    void start_cut_scene(const std::string& short_line, const std::string& long_line,
                         bool turn_camera = false);
    bool cut_scene_running() const { return cut_scene_running_; }

protected:
    // One shooter's flashes on `gun` (whose first child is the flash), each with a projectile,
    // every `period` seconds while the shooter and the gun exist and the player lives. `slot`
    // names the shooter; a slot already firing is left alone.
    void start_shooter_cycle(int slot, Ref<SceneObject> shooter, Ref<SceneObject> gun, float delay,
                             float period);
    bool shooter_cycle_running(int slot) const;

    // The shooter stops where it stands and faces the player's marker with its gun raised.
    static void take_aim(SceneObject& shooter, bool plant);

    // The character's behaviour controller; null when it is gone or has none.
    static Behaviour_AI* ai_of(const Ref<SceneObject>& character);
    // Puts an object where a point stands, turned as the point is.
    static void put_at(const Ref<SceneObject>& object, const Ref<SceneObject>& point);

    // Blood overlay back to clear.
    void clear_overlay(Color& overlay);

    // Step 2 of the cut scene begins: the mission's own placement first.
    virtual void cut_scene_shown() {}
    // The camera is put away and the controls are back.
    virtual void cut_scene_over() {}

private:
    Routine cut_scene(std::string short_line, std::string long_line, bool turn_camera);
    Routine shooter_cycle(int slot, Ref<SceneObject> shooter, Ref<SceneObject> gun, float delay,
                          float period);

    bool cut_scene_running_ = false;
    bool slot_running_[4] = {false, false, false, false};
};

} // namespace veltrane
