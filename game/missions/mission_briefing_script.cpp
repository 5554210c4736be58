/*
 * Sets a mission up, runs its briefing and then hands the screen over to play. awake publishes the
 * instance, hides the play controls, creates the level copy and stands the player on it; start
 * writes and types the texts and schedules mission_init_work. briefing_panel_off ends the
 * briefing: it swaps panels and cameras, cancels that timer and calls mission_init_work_redo. Game
 * mode and mission index choose among parallel lists for levels, texts and look limits. The
 * promotion methods remember which button was pressed, and promo_init_fun_hide then loads the
 * matching scene.
 */
#include "game/missions/mission_briefing_script.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/DeveloperOverrides.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "game/levels/TutorialLevel.h"
#include "game/missions/MissionContext.h"
#include "game/missions/MissionTable.h"
#include "game/missions/mission_initial_work.h"
#include "game/services/_ads_manager.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/ui/Typewriter.h"

#include <cstdio>

namespace veltrane {

void mission_briefing_script::describe(TypeBuilder<mission_briefing_script>& t) {
    using M = mission_briefing_script;
    t.field("player", &M::player)
        .field("Texts_target", &M::Texts_target)
        .field("Texts_target_arcade", &M::Texts_target_arcade)
        .field("Texts_target_brave", &M::Texts_target_brave)
        .field("TargetText", &M::TargetText)
        .field("GunViewCamera", &M::GunViewCamera)
        .field("fps_camera", &M::fps_camera)
        .field("enemy_focus_camera", &M::enemy_focus_camera)
        .field("controller_panel", &M::controller_panel)
        .field("briefing_panel", &M::briefing_panel)
        .field("briefing_panel_cut_scene", &M::briefing_panel_cut_scene)
        .field("short_briefing_text_cut_scene", &M::short_briefing_text_cut_scene)
        .field("long_briefing_text_cut_scene", &M::long_briefing_text_cut_scene)
        .field("white_cut_scene_panel", &M::white_cut_scene_panel)
        .field("mission_number_text", &M::mission_number_text)
        .field("mission_short_briefing", &M::mission_short_briefing)
        .field("mission_detail_briefing", &M::mission_detail_briefing)
        .field("pause_btn", &M::pause_btn)
        .field("split_screen_img_lvl13", &M::split_screen_img_lvl13)
        .field("score_text", &M::score_text)
        .field("gun_cross_hair_bool", &M::gun_cross_hair_bool)
        .field("indicator", &M::indicator)
        .field("short_briefing_strings", &M::short_briefing_strings)
        .field("detail_briefing_strings", &M::detail_briefing_strings)
        .field("short_briefing_strings_arcade", &M::short_briefing_strings_arcade)
        .field("detail_briefing_strings_arcade", &M::detail_briefing_strings_arcade)
        .field("short_briefing_strings_brave", &M::short_briefing_strings_brave)
        .field("detail_briefing_strings_brave", &M::detail_briefing_strings_brave)
        .field("text_short_desp", &M::text_short_desp)
        .field("text_long_desp", &M::text_long_desp)
        .field("waitTime", &M::waitTime)
        .field("briefing_bool", &M::briefing_bool)
        .field("cross_promo_init_val", &M::cross_promo_init_val)
        .field("cross_promo_init_imgs", &M::cross_promo_init_imgs)
        .field("cross_promo_init_links", &M::cross_promo_init_links)
        .field("home_promo_pressed", &M::home_promo_pressed)
        .field("restart_promo_pressed", &M::restart_promo_pressed)
        .field("next_promo_pressed", &M::next_promo_pressed)
        .field("tutorial_object", &M::tutorial_object)
        .field("Levels", &M::Levels)
        .field("Levels_arcade", &M::Levels_arcade)
        .field("Levels_brave", &M::Levels_brave)
        .field("mylevel", &M::mylevel)
        .field("default_level", &M::default_level)
        .field("minX", &M::minX)
        .field("maxX", &M::maxX)
        .field("minX_arcade", &M::minX_arcade)
        .field("maxX_arcade", &M::maxX_arcade)
        .field("minX_brave", &M::minX_brave)
        .field("maxX_brave", &M::maxX_brave)
        .field("bullet_lost_img", &M::bullet_lost_img)
        .field("StealthButton", &M::StealthButton)
        .field("blood_img", &M::blood_img)
        .field("val", &M::val)
        .field("mission_desp_sound", &M::mission_desp_sound)
        .field("rogerthat_sound", &M::rogerthat_sound);
    // start and briefing_panel_off name mission_init_work by this same string, so keep the
    // spellings alike.
    t.op("mission_init_work", &M::mission_init_work)
        .op("mission_init_work_redo", &M::mission_init_work_redo)
        .op("briefing_panel_off", &M::briefing_panel_off)
        .op("camera_single_double_fun", &M::camera_single_double_fun)
        .op("promo_init_fun_show_last_level_home", &M::promo_init_fun_show_last_level_home)
        .op("promo_init_fun_show_last_level_restart", &M::promo_init_fun_show_last_level_restart)
        .op("promo_init_fun_show_last_level_next", &M::promo_init_fun_show_last_level_next)
        .op("promo_init_fun_show", &M::promo_init_fun_show)
        .op("promo_init_fun_hide", &M::promo_init_fun_hide)
        .op("promo_init_open_link", &M::promo_init_open_link);
}

// The index counts from 0 and the label from 1: 0 gives "mission 01" and 13 gives "mission 14".
// Two digits are the minimum width, not a limit.
std::string mission_briefing_script::mission_number_label(int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index + 1);
    return std::string("mission ") + digits;
}

// Looks on the root of this script's own level copy, where other methods go through
// mission_initial_work::instance. Null when no level was created or its root has no such
// component.
mission_initial_work* mission_briefing_script::level_mission() const {
    return mylevel ? mylevel->get_component<mission_initial_work>() : nullptr;
}

void mission_briefing_script::awake() {
    // Set before the level is created, so code that runs during the copy's creation can already
    // reach this script. `mylevel` is filled in only after that creation returns.
    instance = ref(this);
    camera_single_double_fun();
    briefing_bool = true;
    mission::show(fps_camera, false);
    mission::show(controller_panel, false);
    mission::show(pause_btn, false);
    mission::show(bullet_lost_img, false);
    mission::show(blood_img, true);
    // Has to come before the player is placed: the stand point is the copy's third child, after
    // the two marks that briefing_cam_work takes.
    choose_level();
    // A level without a stand point leaves the player where the scene put it.
    if (player && mylevel)
        if (SceneObject* stand = mylevel->child(2))
            player->transform().set_position_and_rotation(stand->transform().position(),
                                                          stand->transform().rotation());
}

// Decides which template becomes the level, stores the mission index in `val` and creates the
// copy. A developer template comes first, then the current mode's list once `user` or
// `Tutorial_lvl1` is 1, and otherwise `default_level`. When no template is found, `mylevel` is
// left as it was.
void mission_briefing_script::choose_level() {
    const SceneObject* chosen = nullptr;
    if (!DeveloperOverrides::mission_template.empty()) {
        // Developer runs (the firing range) name the template; game code never sets it.
        chosen = TemplateLibrary::get(DeveloperOverrides::mission_template);
        val = Prefs::get_int(keys::level_num);
    } else if (Prefs::get_int(keys::user) == 1 || Prefs::get_int(keys::Tutorial_lvl1) == 1) {
        const int mode = mission::game_mode();
        const std::vector<TemplateRef>& list = mode == arcade_mode        ? Levels_arcade
                                               : mode == brave_heart_mode ? Levels_brave
                                                                          : Levels;
        val = mission::level_index();
        // An index beyond the list leaves `chosen` null, so no copy is made and the methods that
        // use `mylevel` skip their work.
        if (const TemplateRef* level = mission::at(list, val)) chosen = level->object;
    } else {
        val = Prefs::get_int(keys::level_num);
        chosen = default_level.object;
    }
    // The copy's creation publishes its mission_initial_work before this returns.
    if (chosen) mylevel = ref(Runtime::instantiate(*chosen));
    // Needs `val`, which each branch above has set by now. A developer template keeps the scene's
    // sky, since it is not a mission of the table.
    if (DeveloperOverrides::mission_template.empty()) set_sky();
}

// Puts the mission's sky preset on the sun. A mission without a preset, or a scene without a
// directional light, keeps what it has.
void mission_briefing_script::set_sky() {
    const MissionEntry* mission = find_mission(mission::game_mode(), val);
    if (!mission || !mission->sky) return;
    // The scene's sun: its first directional light.
    Light* sun = nullptr;
    if (Scene* scene = Runtime::active_scene())
        scene->visit([&](SceneObject& o) {
            // Once a sun is found, later objects cannot replace it, so the first directional light
            // in visiting order wins.
            if (sun) return false;
            if (auto* light = o.get_component<Light>();
                light && light->light_type == LightType::Directional)
                sun = light;
            return !sun;
        });
    if (sun) sun->preset = *mission->sky;
}

namespace {
// Null for an empty reference as well as for an object without a Text, so callers need just one
// check.
Text* text_of(const Ref<SceneObject>& o) {
    return o ? o->get_component<Text>() : nullptr;
}
// Does nothing when there is no Text, which lets a scene leave out any of the briefing lines.
void write(const Ref<SceneObject>& o, const std::string& s) {
    if (Text* t = text_of(o)) t->text = s;
}
} // namespace

// Fills the number, short, detail and target lines from the first source that applies: fixed
// firing range texts, fixed tutorial texts until `Tutorial_lvl1` is 1, or the lists of the current
// mode. It runs before the typewriters start, because they are handed the Text components and not
// the strings.
void mission_briefing_script::write_briefing() {
    if (!DeveloperOverrides::mission_template.empty()) {
        // The firing range is no mission of the list: it briefs for itself.
        write(mission_number_text, "firing range");
        write(mission_short_briefing, "Practise on the range targets.");
        write(mission_detail_briefing, "Targets stand at 30, 80 and 150 metres, with one walker. "
                                       "Zoom, hold your breath and take your time.");
        write(TargetText, "Targets: range dummies");
        return;
    }
    if (Prefs::get_int(keys::Tutorial_lvl1) != 1) {
        write(mission_number_text, "Tutorial");
        write(mission_short_briefing, "Man in grey jacket");
        write(mission_detail_briefing,
              "Mr.Robert, in grey jacket, is a double agent. Eliminate him.");
        write(TargetText, "Target: Grey Jacket");
        return;
    }
    const int mode = mission::game_mode();
    const int index = mission::level_index();
    const bool arcade = mode == arcade_mode, brave = mode == brave_heart_mode;
    // For arcade index 4 this writes "mission 05", and the lines below come from entry 4 of the
    // arcade lists.
    write(mission_number_text, mission_number_label(index));
    // A list shorter than the missions leaves that line as the scene wrote it.
    if (const auto* s = mission::at(arcade  ? short_briefing_strings_arcade
                                    : brave ? short_briefing_strings_brave
                                            : short_briefing_strings,
                                    index))
        write(mission_short_briefing, *s);
    // Each line is looked up separately, so a gap in one list does not hold back the others.
    if (const auto* s = mission::at(arcade  ? detail_briefing_strings_arcade
                                    : brave ? detail_briefing_strings_brave
                                            : detail_briefing_strings,
                                    index))
        write(mission_detail_briefing, *s);
    if (const auto* s = mission::at(arcade  ? Texts_target_arcade
                                    : brave ? Texts_target_brave
                                            : Texts_target,
                                    index))
        write(TargetText, *s);
}

void mission_briefing_script::start() {
    // Reads the campaign key in every mode. Its values count from 0, so the button appears from
    // the fourth campaign mission on.
    mission::show(StealthButton, Prefs::get_int(keys::level_num) > 2);
    write_briefing();
    mission::show(TargetText, true);
    start_routine("typewriter_Effect_short_desp",
                  typewriter(ref(text_of(mission_short_briefing)), waitTime));
    if (mission_desp_sound) mission_desp_sound->play();
    start_routine("typewriter_Effect_long_desp",
                  typewriter(ref(text_of(mission_detail_briefing)), waitTime));
    // Delayed, so a briefing that is closed early can still cancel it in briefing_panel_off.
    invoke("mission_init_work", 2);
    // Drawn once here, so that showing, hiding and the link check all refer to the same promotion.
    // With an empty list the later lookups find nothing and no promotion appears.
    cross_promo_init_val = Random::range(0, static_cast<int>(cross_promo_init_imgs.size()));
    // The briefing covers the screen: the native banner is asked for and put away again.
    if (_ads_manager* layer = _ads_manager::instance.get()) {
        layer->show_Banner_new(MyAdType::NativeBanner);
        layer->hideBanner();
    }
}

// Sets up the split view where the campaign mission asks for it; otherwise it changes nothing.
// awake calls it before choose_level, so it reads the key itself and cannot rely on `val` or
// `mylevel`.
void mission_briefing_script::camera_single_double_fun() {
    const MissionEntry* mission = find_mission(campaign_mode, Prefs::get_int(keys::level_num));
    if (!mission || !mission->split_view) return;
    mission::show(split_screen_img_lvl13, true);
    // Starting at x -0.5 with width 1, the view ends at 0.5, so the enemy camera covers the left
    // half of the screen.
    if (enemy_focus_camera)
        if (auto* camera = enemy_focus_camera->get_component<Camera>())
            camera->rect = Rect{-0.5f, 0, 1, 1};
}

// Runs from the timer set in start, while the briefing is still open. The indicators it shows are
// hidden again by briefing_panel_off.
void mission_briefing_script::mission_init_work() {
    mission_initial_work* level = mission_initial_work::instance.get();
    if (!level) return;
    level->initial_behaviours();
    level->headshot_indicator_show();
    level->agent_indicator_show();
}

void mission_briefing_script::mission_init_work_redo() {
    if (mission_initial_work* level = mission_initial_work::instance.get())
        level->initial_behaviours_redo();
}

// Switches from briefing to play. A player whose `user` is 1 gets the pause button and the
// controls at once. Otherwise the pause button is not shown here, and the controls appear only
// when `level_num` is not 0.
void mission_briefing_script::briefing_panel_off() {
    const bool returning = Prefs::get_int(keys::user) == 1;
    mission::show(briefing_panel, false);
    if (returning) mission::show(pause_btn, true);
    mission::show(fps_camera, true);
    mission::show(enemy_focus_camera, false);
    mission::show(split_screen_img_lvl13, false);
    mission::show(GunViewCamera, true);
    // A new player's first mission gets its controls from the tutorial.
    if (Prefs::get_int(keys::level_num) != 0 || returning) mission::show(controller_panel, true);
    if (mission_initial_work* level = level_mission()) level->indicator_work_fun();
    gun_cross_hair_bool = true;
    // The guide is a component on this same object and is switched on only while both keys are
    // still 0, so finishing the tutorial or being a returning player keeps it off.
    if (Prefs::get_int(keys::user) == 0 && Prefs::get_int(keys::Tutorial_lvl1) == 0)
        if (auto* guide = get_component<TutorialLevel>()) guide->set_enabled(true);
    briefing_bool = false;
    // Comes before the indicators are hidden: if the timer fired later, mission_init_work would
    // show them again during play.
    cancel_invoke("mission_init_work");
    mission_init_work_redo();
    if (mission_initial_work* level = mission_initial_work::instance.get()) {
        level->headshot_indicator_hide();
        level->agent_indicator_hide();
    }
    if (mission_desp_sound) mission_desp_sound->stop();
    if (rogerthat_sound) rogerthat_sound->play();
}

// Gives the horizontal limits of the current mission from the lists of its mode; brave heart index
// 2 reads entry 2 of `minX_brave` and `maxX_brave`. Both entries must exist. On false neither
// output has been written, so the caller's own values stand.
bool mission_briefing_script::look_limits(float& min_x, float& max_x) const {
    const int mode = mission::game_mode();
    const auto& mins = mode == arcade_mode        ? minX_arcade
                       : mode == brave_heart_mode ? minX_brave
                                                  : minX;
    const auto& maxs = mode == arcade_mode        ? maxX_arcade
                       : mode == brave_heart_mode ? maxX_brave
                                                  : maxX;
    const int index = mission::level_index();
    const float* lo = mission::at(mins, index);
    const float* hi = mission::at(maxs, index);
    if (!lo || !hi) return false;
    min_x = *lo;
    max_x = *hi;
    return true;
}

// Tells whether the drawn promotion can be shown, not whether it is on screen now. It needs both
// an image and a non-empty link at the drawn index.
bool mission_briefing_script::promotion_shown() const {
    const Ref<SceneObject>* image = mission::at(cross_promo_init_imgs, cross_promo_init_val);
    const std::string* link = mission::at(cross_promo_init_links, cross_promo_init_val);
    return image && *image && link && !link->empty();
}

void mission_briefing_script::promo_init_fun_show() {
    if (!promotion_shown()) return; // no image or no link: nothing to promote
    // The check above has already found this entry, so the lookup cannot be null here.
    mission::show(*mission::at(cross_promo_init_imgs, cross_promo_init_val), true);
}

// Shows the promotion before going home. The flag has to be set before promo_init_fun_hide runs,
// because that method reads it to choose the scene. With a promotion up, the load waits until
// promo_init_fun_hide is called.
void mission_briefing_script::promo_init_fun_show_last_level_home() {
    promo_init_fun_show();
    if (_ads_manager* layer = _ads_manager::instance.get()) layer->hideBanner();
    home_promo_pressed = true;
    // Without the overlay nobody would close it, so the button goes on at once.
    if (!promotion_shown()) promo_init_fun_hide();
}

// Takes the same steps as the home button, but its flag makes promo_init_fun_hide load "MyLevels".
void mission_briefing_script::promo_init_fun_show_last_level_restart() {
    promo_init_fun_show();
    if (_ads_manager* layer = _ads_manager::instance.get()) layer->hideBanner();
    restart_promo_pressed = true;
    if (!promotion_shown()) promo_init_fun_hide();
}

// Its flag leads to "Menu Scene", the same scene as the home button.
void mission_briefing_script::promo_init_fun_show_last_level_next() {
    promo_init_fun_show();
    if (_ads_manager* layer = _ads_manager::instance.get()) layer->hideBanner();
    next_promo_pressed = true;
    if (!promotion_shown()) promo_init_fun_hide();
}

// Closes the promotion and carries out the button press that opened it. With no flag set it only
// hides the image. If the home and restart flags are both set, "MyLevels" is requested last.
void mission_briefing_script::promo_init_fun_hide() {
    if (const Ref<SceneObject>* image = mission::at(cross_promo_init_imgs, cross_promo_init_val))
        mission::show(*image, false);
    // The last request of the frame wins, as the loads are listed.
    if (home_promo_pressed) Runtime::load_scene("Menu Scene");
    if (restart_promo_pressed) Runtime::load_scene("MyLevels");
    if (next_promo_pressed) Runtime::load_scene("Menu Scene");
}

// Takes the caller's index into the link list, not the drawn `cross_promo_init_val`; an index
// without an entry opens nothing.
void mission_briefing_script::promo_init_open_link(int link) {
    if (const std::string* address = mission::at(cross_promo_init_links, link))
        LinkOpener::open(*address);
}

VELTRANE_REGISTER(mission_briefing_script)

} // namespace veltrane
