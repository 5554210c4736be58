#pragma once
// The mission loader of a gameplay scene: copies the level template of the current mode and
// mission, stands the sniper position on its mark, runs the briefing (panel, typed texts,
// briefing camera, the 2 s freeze) and hands over to the rifle when the player closes it. It
// also holds panels the scripted missions borrow and the promotion image after a mode's last
// mission.
//
// Level copies: child 0 is the briefing camera's start, child 1 the point it looks at, child 2
// the player's stand point; the root carries the mission's mission_initial_work.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Text;
class AudioSource;
class mission_initial_work;

class mission_briefing_script : public Behaviour {
    VELTRANE_COMPONENT(mission_briefing_script, Behaviour)
public:
    Ref<SceneObject> player;
    std::vector<std::string> Texts_target, Texts_target_arcade, Texts_target_brave;
    Ref<SceneObject> TargetText;
    Ref<SceneObject> GunViewCamera;
    Ref<SceneObject> fps_camera;
    Ref<SceneObject> enemy_focus_camera;
    Ref<SceneObject> controller_panel;
    Ref<SceneObject> briefing_panel;
    Ref<SceneObject> briefing_panel_cut_scene, short_briefing_text_cut_scene,
        long_briefing_text_cut_scene, white_cut_scene_panel;
    Ref<SceneObject> mission_number_text, mission_short_briefing, mission_detail_briefing;
    Ref<SceneObject> pause_btn;
    Ref<SceneObject> split_screen_img_lvl13;
    Ref<Text> score_text;
    bool gun_cross_hair_bool = false;
    // `enemies_array` (per-mission indicator lists) is editor data no code reads; it is not
    // carried.
    std::vector<Ref<SceneObject>> indicator; // editor data only
    std::vector<std::string> short_briefing_strings, detail_briefing_strings;
    std::vector<std::string> short_briefing_strings_arcade, detail_briefing_strings_arcade;
    std::vector<std::string> short_briefing_strings_brave, detail_briefing_strings_brave;
    Ref<Text> text_short_desp, text_long_desp;
    float waitTime = 0.025f;
    bool briefing_bool = false;
    int cross_promo_init_val = 0;
    std::vector<Ref<SceneObject>> cross_promo_init_imgs;
    std::vector<std::string> cross_promo_init_links;
    bool home_promo_pressed = false, restart_promo_pressed = false, next_promo_pressed = false;
    Ref<SceneObject> tutorial_object;
    std::vector<TemplateRef> Levels, Levels_arcade, Levels_brave;
    // The level copy being played (set at creation).
    Ref<SceneObject> mylevel;
    // The scene's default level template, the first mission as the tutorial: what `mylevel`
    // names before the copy exists.
    TemplateRef default_level;
    std::vector<float> minX, maxX, minX_arcade, maxX_arcade, minX_brave, maxX_brave;
    Ref<SceneObject> bullet_lost_img;
    Ref<SceneObject> StealthButton;
    Ref<SceneObject> blood_img;
    int val = 0;
    Ref<AudioSource> mission_desp_sound, rogerthat_sound;

    static inline Ref<mission_briefing_script> instance;

    static void describe(TypeBuilder<mission_briefing_script>& t);

    void awake() override;
    void start() override;

    void mission_init_work();
    void mission_init_work_redo();
    void briefing_panel_off();
    void camera_single_double_fun();
    void promo_init_fun_show_last_level_home();
    void promo_init_fun_show_last_level_restart();
    void promo_init_fun_show_last_level_next();
    // Whether the last-mission promotion has an image and a link to show.
    bool promotion_shown() const;
    void promo_init_fun_show();
    void promo_init_fun_hide();
    // Opens link number `val` (an editor setting) through the system opener.
    void promo_init_open_link(int val);

    // The mode's horizontal look limits at the current mission; false where the lists end.
    bool look_limits(float& min_x, float& max_x) const;
    // "mission " and the 1-based number with at least two digits.
    static std::string mission_number_label(int index);

private:
    void choose_level();
    // The mission's time of day and weather on the scene's sun, where its mission file names one.
    void set_sky();
    void write_briefing();
    // The mission on the level copy.
    mission_initial_work* level_mission() const;
};

} // namespace veltrane
