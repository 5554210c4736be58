/*
 * Runs the pause state of a mission and the ways out of it. Requests from the pause button and the
 * back key meet in update, which closes an open settings panel on the back key, or else switches
 * between enter_pause and resume_game when can_toggle allows it. The buttons that leave set the
 * time scale back to 1 before loading a scene, and static flags carry the player's destination
 * across the load. After the last campaign win, home and restart hand over to the briefing's
 * promotion overlay and load nothing here. The rating prompt chooses its texts and buttons by star
 * count.
 */
#include "game/menus/pause_game.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Prefs.h"
#include "engine/services/TargetIndicators.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/SettingsScreen.h"
#include "game/missions/GamePlay.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_briefing_script.h"
#include "game/outcome/GameStat.h"
#include "game/services/Links.h"
#include "game/services/_ads_manager.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"

#include <algorithm>
#include <string>

namespace veltrane {

namespace {

// One past the last campaign mission: the success panel then leads to the promotion overlay.
constexpr int after_last_campaign_mission = 35;

// Null when no adverts layer exists, so each caller tests the result and the menus work without
// one.
_ads_manager* ads() {
    return _ads_manager::instance.get();
}

// An unset reference counts as hidden, and so does an active panel under an inactive parent.
bool shown(const Ref<SceneObject>& object) {
    return object && object->active_in_hierarchy();
}

// The mute of a paused mission applies only to the full volume setting.
bool full_sound() {
    // The comparison is exact: with a stored 0.5, neither enter_pause nor resume_game touches the
    // listener volume.
    return Prefs::get_float(keys::sound) == 1.0f;
}

bool after_last_campaign_win() {
    return mission::game_mode() == campaign_mode &&
           Prefs::get_int(keys::level_num) == after_last_campaign_mission;
}

// The scene that plays the current mode's missions again; the timed mode plays in its own.
const char* mission_scene() {
    // The active scene is tested before the mode, so a restart in the timed scene returns there
    // whatever mode is stored.
    if (const Scene* scene = Runtime::active_scene();
        scene && scene->build_index() == GamePlay::scene_index)
        return GamePlay::scene_name;
    return mission::game_mode() == brave_heart_mode ? "MyLevelsairport" : "MyLevels";
}

// Does nothing for an unset holder or one without a Text, so a scene may leave out some of the
// coin counters.
void set_text(const Ref<SceneObject>& holder, const std::string& value) {
    if (!holder) return;
    if (auto* text = holder->get_component<Text>()) text->text = value;
}

} // namespace

void pause_game::describe(TypeBuilder<pause_game>& t) {
    using P = pause_game;
    t.field("controller_panel", &P::controller_panel)
        .field("pause_canvas", &P::pause_canvas)
        .field("loading_canvas", &P::loading_canvas)
        .field("action_Camera", &P::action_Camera)
        .field("top_bar", &P::top_bar)
        .field("coins_text", &P::coins_text)
        .field("coins_text_fail", &P::coins_text_fail)
        .field("coins_complete", &P::coins_complete)
        .field("white_stars", &P::white_stars)
        .field("yes_btn", &P::yes_btn)
        .field("no_btn", &P::no_btn)
        .field("later_btn", &P::later_btn)
        .field("rate_us_btn", &P::rate_us_btn)
        .field("rateus_panel", &P::rateus_panel)
        .field("good_rating_text", &P::good_rating_text)
        .field("bad_rating_text", &P::bad_rating_text)
        .field("rate_us_txt", &P::rate_us_txt)
        .field("touch", &P::touch)
        .field("FailPanel", &P::FailPanel)
        .field("CompletePanel", &P::CompletePanel)
        .field("PauseFlag", &P::PauseFlag)
        .field("pause_bool", &P::pause_bool)
        .field("pause_game_bool", &P::pause_game_bool)
        .field("cross_promo_banner_imgs", &P::cross_promo_banner_imgs)
        .field("cross_promo_banner_show_img", &P::cross_promo_banner_show_img)
        .field("cross_promo_banner_val", &P::cross_promo_banner_val)
        .field("ban_promo_links", &P::ban_promo_links)
        .field("store_page", &P::store_page)
        .static_field("level_panel", &P::level_panel)
        .static_field("gun_up", &P::gun_up);
    // "Wait" must keep this spelling, since show_loading_cover schedules it by name.
    t.op("pause_game_fun", &P::pause_game_fun)
        .op("resume_game", &P::resume_game)
        .op("restart_level", &P::restart_level)
        .op("load_levels", &P::load_levels)
        .op("load_home", &P::load_home)
        .op("load_home_failed", &P::load_home_failed)
        .op("next", &P::next)
        .op("level_panel_scene", &P::level_panel_scene)
        .op("Gun_up_scene", &P::Gun_up_scene)
        .op("Instruction_panel", &P::Instruction_panel)
        .op("rate_us_count", &P::rate_us_count)
        .op("close_rate_us_panel", &P::close_rate_us_panel)
        .op("Rate", &P::Rate)
        .op("open_promo_ban_links", &P::open_promo_ban_links)
        .op("pause", &P::pause)
        .op("pause_after_game_hide", &P::pause_after_game_hide)
        .op("Wait", &P::Wait)
        .op("instructions", &P::instructions);
}

void pause_game::awake() {
    instance = ref(this);
}

void pause_game::start() {
    mission::show(later_btn, false);
    mission::show(rate_us_btn, false);
    pause_bool = false;
    mission::show(top_bar, false);
    // Both flags are static and outlive the scene that set them, so each mission clears them here.
    // Otherwise an earlier trip to the level or upgrade screen would still be marked when the
    // player next leaves.
    level_panel = false;
    gun_up = false;
    mission::show(action_Camera, false);
    mission::show(pause_canvas, false);
    mission::show(coins_text, true);
    mission::show(coins_text_fail, true);
    mission::show(coins_complete, true);
}

// Guards resuming as well as pausing. A scene without a briefing object passes the last test,
// while an existing briefing blocks for as long as its briefing_bool is set.
bool pause_game::can_toggle() const {
    const mission_briefing_script* briefing = mission_briefing_script::instance.get();
    return Prefs::get_int(keys::user) == 1 && !shown(FailPanel) && !shown(CompletePanel) &&
           Gun::Active && !(briefing && briefing->briefing_bool);
}

// The settings panel opened from the pause menu, while it is shown.
SettingsScreen* pause_game::open_settings() const {
    if (!pause_canvas || !pause_canvas->active_in_hierarchy()) return nullptr;
    // The search may also return panels that are switched off, so each one's own activity decides.
    // Null tells update to treat the back key as a pause or resume request.
    for (SettingsScreen* s : pause_canvas->get_components_in_children<SettingsScreen>())
        if (s->object().active_in_hierarchy()) return s;
    return nullptr;
}

void pause_game::update() {
    if (pause_game_bool || Input::back_pressed()) {
        // Cleared before can_toggle is asked, so a press refused during a briefing is dropped and
        // does not pause the game later.
        pause_game_bool = false;
        // The back key leaves the settings for the pause menu first.
        if (SettingsScreen* settings = Input::back_pressed() ? open_settings() : nullptr)
            settings->close();
        else if (can_toggle()) {
            if (PauseFlag)
                resume_game();
            else
                pause();
        }
    }
    // Read afresh each frame, so a change to the stored coins reaches all three counters without
    // anyone notifying this class.
    const std::string coins = std::to_string(Prefs::get_int(keys::coins));
    set_text(coins_text, coins);
    set_text(coins_text_fail, coins);
    set_text(coins_complete, coins);
}

void pause_game::pause_game_fun() {
    pause_game_bool = true;
}

void pause_game::enter_pause(bool with_advert) {
    if (!cross_promo_banner_imgs.empty()) {
        // The index is kept because open_promo_ban_links uses it to find the address for the
        // picture shown. The picture and link lists must therefore stay in the same order. It is
        // also used unchecked just below, which is why an empty list skips the whole block.
        cross_promo_banner_val = Random::range(0, static_cast<int>(cross_promo_banner_imgs.size()));
        const SceneObject* picked =
            cross_promo_banner_imgs[static_cast<size_t>(cross_promo_banner_val)].get();
        Image* from = picked ? picked->get_component<Image>() : nullptr;
        Image* slot = cross_promo_banner_show_img
                          ? cross_promo_banner_show_img->get_component<Image>()
                          : nullptr;
        if (from && slot) slot->sprite = from->sprite;
    }
    mission::show(pause_canvas, true);
    pause_bool = true;
    PauseFlag = true;
    mission::show(top_bar, true);
    mission::show(action_Camera, false);
    mission::show(controller_panel, false);
    TargetIndicators::stop_tracking();
    if (full_sound()) AudioListener::volume = 0;
    // Update has to keep running at scale 0, because it serves the back key that ends the pause.
    // Any new way out of the pause must restore the scale to 1, as the existing buttons do.
    Time::time_scale = 0;
    if (_ads_manager* layer = ads()) {
        layer->show_Banner_new(MyAdType::NativeBanner);
        // The banner appears on both kinds of pause; only this advert depends on the argument, so
        // pause_after_game_hide differs from pause in nothing else.
        if (with_advert) layer->Pause_ad();
    }
}

void pause_game::pause() {
    enter_pause(true);
}

void pause_game::pause_after_game_hide() {
    enter_pause(false);
}

// Mirrors enter_pause: the panels, sound, time, target tracking and banner changed there are put
// back here, so a step added to one usually needs its counterpart in the other.
void pause_game::resume_game() {
    PauseFlag = false;
    if (full_sound()) AudioListener::volume = 1;
    mission::show(top_bar, false);
    mission::show(action_Camera, true);
    mission::show(controller_panel, true);
    mission::show(pause_canvas, false);
    Time::time_scale = 1;
    TargetIndicators::begin_tracking();
    if (_ads_manager* layer = ads()) layer->hideBanner();
}

void pause_game::load_levels() {
    Time::time_scale = 1;
    Runtime::load_scene("Menu Scene");
    GameStat::DummyStats = 1;
}

void pause_game::load_home() {
    Time::time_scale = 1;
    if (shown(CompletePanel)) {
        // The last win leaves the scene loaded, because the overlay is shown by this scene's
        // briefing object. The return keeps the menu load below from replacing it.
        if (after_last_campaign_win()) {
            if (mission_briefing_script* briefing = mission_briefing_script::instance.get())
                briefing->promo_init_fun_show_last_level_home();
            return;
        }
        if (_ads_manager* layer = ads()) layer->Comp_ad();
        Runtime::load_scene("Menu Scene");
        return;
    }
    // Reached from the pause menu, where no result is on show, so the banner is removed and no
    // result advert is requested.
    if (_ads_manager* layer = ads()) layer->DestroyBanner();
    Runtime::load_scene("Menu Scene");
}

// Unlike load_home, this needs no look at the panels: it always requests the result advert,
// removes the banner and goes to the menu.
void pause_game::load_home_failed() {
    Time::time_scale = 1;
    if (_ads_manager* layer = ads()) {
        layer->Comp_ad();
        layer->DestroyBanner();
    }
    Runtime::load_scene("Menu Scene");
}

// The timed Wait matters when the scene stays loaded, as with the promotion overlay: it is what
// takes the cover away again. Both callers set the time scale to 1 beforehand.
void pause_game::show_loading_cover() {
    mission::show(coins_text, false);
    mission::show(loading_canvas, true);
    invoke("Wait", loading_cover_seconds);
}

void pause_game::Wait() {
    mission::show(loading_canvas, false);
    mission::show(coins_text, true);
}

void pause_game::next() {
    Time::time_scale = 1;
    show_loading_cover();
    // Set before load_home so that the flag is already in place when the menu scene loads.
    level_panel = true;
    load_home();
}

void pause_game::level_panel_scene() {
    level_panel = true;
    load_levels();
}

void pause_game::Gun_up_scene() {
    // Has to precede load_levels, which starts the scene change; the static value then survives
    // into the menu.
    gun_up = true;
    load_levels();
}

void pause_game::restart_level() {
    Time::time_scale = 1;
    // A negative stored count is treated as 0 before adding, so -3 becomes 1, and the saturating
    // add keeps a huge count from overflowing.
    Prefs::set_int(keys::try_counter,
                   mission::saturating_add(std::max(0, Prefs::get_int(keys::try_counter)), 1));
    // Copied before any of the exits below, so the next attempt begins with the pack equal to the
    // stored ammo value on every path.
    Prefs::set_int(keys::ammo_pack, Prefs::get_int(keys::ammo));
    show_loading_cover();
    if (full_sound()) AudioListener::volume = 0;
    // This write feeds the scene choice at the end. With user 0, Tutorial_lvl1 1 and level_num 0,
    // the key turns 0 here, new_players_first then reads true, and "MyLevelsairport" is loaded.
    if (Prefs::get_int(keys::user) == 0 && Prefs::get_int(keys::Tutorial_lvl1) == 1 &&
        Prefs::get_int(keys::level_num) == 0)
        Prefs::set_int(keys::Tutorial_lvl1, 0); // the first mission is replayed as the tutorial
    _ads_manager* layer = ads();
    // Restarting from the success panel returns inside this block, so it requests no result advert
    // and never reaches the new-player scene choice.
    if (shown(CompletePanel)) {
        if (after_last_campaign_win()) {
            if (mission_briefing_script* briefing = mission_briefing_script::instance.get())
                briefing->promo_init_fun_show_last_level_restart();
            return;
        }
        if (layer) layer->DestroyBanner();
        Runtime::load_scene(mission_scene());
        return;
    }
    // Only a restart from the failure panel shows the post-result advert, not one from the pause.
    if (layer) {
        if (!shown(pause_canvas)) layer->Comp_ad();
        layer->DestroyBanner();
    }
    // Must be read after the tutorial key may have been reset above; computed earlier, it would
    // miss a replayed first mission.
    const bool new_players_first = Prefs::get_int(keys::user) == 0 &&
                                   Prefs::get_int(keys::Tutorial_lvl1) == 0 &&
                                   Prefs::get_int(keys::level_num) == 0;
    Runtime::load_scene(new_players_first ? "MyLevelsairport" : mission_scene());
}

void pause_game::Instruction_panel() {
    Time::time_scale = 1;
    mission::show(action_Camera, true);
    if (Canvas* canvas = touch.get()) canvas->set_enabled(true);
}

// The wait lives in a routine so that the caller returns at once and the touch canvas comes on a
// second later.
Routine pause_game::instructions_after_wait() {
    co_await wait_seconds(1);
    Instruction_panel();
}

void pause_game::instructions() {
    start_routine("instructions", instructions_after_wait());
}

void pause_game::rate_us_count(int count) {
    if (rateus_panel)
        if (auto* animation = rateus_panel->get_component<ClipPlayer>()) animation->stop();
    // Stars are numbered from 0, so a count of 3 shows indices 0, 1 and 2 and hides the rest.
    for (size_t i = 0; i < white_stars.size(); ++i)
        mission::show(white_stars[i], static_cast<int>(i) < count);
    // Three stars or fewer lead to the feedback question; four or five lead to the store offer. A
    // count above 5 changes the stars but leaves the texts and buttons as they were.
    if (count < 4) {
        mission::show(yes_btn, true);
        mission::show(no_btn, true);
        mission::show(later_btn, false);
        mission::show(rate_us_btn, false);
        if (rate_us_txt) rate_us_txt->text = " Please give us feedback to help us improve";
        mission::show(bad_rating_text, true);
        mission::show(good_rating_text, false);
    } else if (count <= 5) {
        // Without a store page there is no store to send the player to.
        const bool store = !rating_store_page().empty();
        if (rate_us_txt)
            rate_us_txt->text = store ? " Awesome! Please rate our game on Play Store"
                                      : " Awesome! Thank you for playing";
        mission::show(later_btn, true);
        mission::show(rate_us_btn, store);
        mission::show(yes_btn, false);
        mission::show(no_btn, false);
        mission::show(good_rating_text, true);
        mission::show(bad_rating_text, false);
    }
}

void pause_game::close_rate_us_panel() {
    // The prompt's closing brings the banner back, also when Rate closes it.
    mission::show(rateus_panel, false);
    if (_ads_manager* layer = ads()) layer->show_Banner_new(MyAdType::NativeBanner);
}

std::string pause_game::rating_store_page() const {
    // The page set on the component wins; the link settings are consulted only when it is empty.
    return store_page.empty() ? Links::address("game_store_page") : store_page;
}

void pause_game::Rate() {
    Prefs::set_int(keys::FirstRate, 2); // never ask again
    // With no page the opener is skipped, but the answer is still stored and the panel still
    // closes.
    if (const std::string page = rating_store_page(); !page.empty()) LinkOpener::open(page);
    close_rate_us_panel();
}

void pause_game::open_promo_ban_links() {
    // A null result means there is no link for the chosen picture, and the press then does
    // nothing.
    if (const std::string* link = mission::at(ban_promo_links, cross_promo_banner_val))
        LinkOpener::open(*link);
}

VELTRANE_REGISTER(pause_game)

} // namespace veltrane
