/*
 * Runs the menu scene: panel navigation, sound settings, rating, promotions, and coin gifts with
 * their count-up animations. BackString names the screen that Back leaves, while not_on_mainmenu
 * and the panel flags tell update what a released back key should do. Coin gifts are credited to
 * the preferences in one go; uncounted_coins_ then holds back the part not yet counted, and update
 * displays the balance through shown_coins. Delayed steps are scheduled by operation name, and
 * both coin bursts share CoinNumber as their position.
 */
#include "game/menus/MainMenu.h"

#include "engine/anim/Tween.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Image.h"
#include "game/menus/SendMailClass.h"
#include "game/menus/ShareApp.h"
#include "game/missions/MissionContext.h"
#include "game/missions/MyCameraFollow.h"
#include "game/outcome/GameStat.h"
#include "game/services/Links.h"
#include "game/services/_ads_manager.h"
#include "game/shop/GunSelection.h"
#include "game/shop/ShopLinks.h"
#include "game/shop/UpgradationOfGuns.h"
#include "game/state/Keys.h"

#include <algorithm>
#include <array>

namespace veltrane {

namespace {

constexpr int first_mission_scene = 3;
// Rifle models whose spinning and collider the back action from the upgrade screen restores.
constexpr int spinning_models = 5;
// Put on the gun_lookat_cam follower when Back leaves the upgrade screen.
const Vec3 rifle_screen_offset{0.18f, 0.31f, -0.7f};
constexpr float upgrade_hint_seconds = 4;

// Tests the object's own active flag, not its parents', so a panel under a hidden parent still
// counts as shown. Null counts as not shown.
bool shown(const SceneObject* object) {
    return object && object->active_self();
}
bool shown(const Ref<SceneObject>& object) {
    return shown(object.get());
}
void show(const Ref<SceneObject>& object, bool on) {
    mission::show(object, on);
}

// Null both for an index the list does not have and for an entry without an object, so
// shown(entry(...)) needs no size check first.
SceneObject* entry(const MainMenu::Objects& list, int index) {
    const Ref<SceneObject>* item = mission::at(list, index);
    return item ? item->get() : nullptr;
}

void set_text(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->text = std::move(value);
}

void set_clickable(const Ref<Button>& button, bool on) {
    if (Button* b = button.get()) b->interactable = on;
}

// The three once-only offers that send the player away from the game: the flag set when the
// player left for it, the key that records it paid, its button and its coins.
struct VisitOffer {
    // A reference to the menu's own flag: clearing it through the offer clears it in the menu. An
    // offer must therefore not outlive the menu it was built from.
    bool& chosen;
    std::string_view paid_key;
    const Ref<Button>& button;
    int reward;
};

// The order decides which offer is paid if more than one flag is set, because FinalFreeCoinTimer
// stops at the first.
std::array<VisitOffer, 3> visit_offers(MainMenu& m) {
    return {{{m.isyoutube, keys::youtubeClicked, m.youtube_btn, MainMenu::video_channel_reward},
             {m.isfacebook, keys::FacebookClicked, m.fb_btn, MainMenu::social_page_reward},
             {m.ishare, keys::SHARECLICKED, m.share_btn, MainMenu::share_reward}}};
}

// Index into a list of `size` entries, uniformly; 0 for an empty list.
int pick(size_t size) {
    return size == 0 ? 0 : Random::range(0, static_cast<int>(size));
}

// The link setting named by entry `index` of a promotion list.
void open_listed(const std::vector<std::string>& names, int index) {
    // An index outside the list opens nothing.
    if (const std::string* name = mission::at(names, index)) Links::open(*name);
}

// Null while no ad layer exists, so each caller tests the result before using it.
_ads_manager* ads() {
    return _ads_manager::instance.get();
}

} // namespace

std::string MainMenu::gift_body() {
    return SendMailClass::form_body("Please give me promo code");
}

void MainMenu::describe(TypeBuilder<MainMenu>& t) {
    using M = MainMenu;
    t.field("MainPanel", &M::MainPanel)
        .field("GunSelection", &M::GunSelection)
        .field("LevelSelection", &M::LevelSelection)
        .field("GunUpgradation", &M::GunUpgradation)
        .field("free_coins_panel", &M::free_coins_panel)
        .field("SettingPanel", &M::SettingPanel)
        .field("QuitPanel", &M::QuitPanel)
        .field("MorePanel", &M::MorePanel)
        .field("RewardPanel", &M::RewardPanel)
        .field("rate_us_panel", &M::rate_us_panel)
        .field("Top_Bar", &M::Top_Bar)
        .field("Guns", &M::Guns)
        .field("RecommendPanel", &M::RecommendPanel)
        .field("ClickSound", &M::ClickSound)
        .field("MusicOfMenu", &M::MusicOfMenu)
        .field("MusicSlider", &M::MusicSlider)
        .field("SoundSlider", &M::SoundSlider)
        .field("music_on_off_btns", &M::music_on_off_btns)
        .field("sound_on_off_btns", &M::sound_on_off_btns)
        .field("MenuScore", &M::MenuScore)
        .field("TopBarScore", &M::TopBarScore)
        .field("reward_TopBarScore", &M::reward_TopBarScore)
        .field("reward_coins_anim", &M::reward_coins_anim)
        .field("CoinNumber", &M::CoinNumber)
        .field("white_stars", &M::white_stars)
        .field("yes_btn", &M::yes_btn)
        .field("no_btn", &M::no_btn)
        .field("later_btn", &M::later_btn)
        .field("rate_us_btn", &M::rate_us_btn)
        .field("good_rating_text", &M::good_rating_text)
        .field("bad_rating_text", &M::bad_rating_text)
        .field("rate_us_txt", &M::rate_us_txt)
        .field("BackString", &M::BackString)
        .field("panelforquit", &M::panelforquit)
        .field("QuitFlag", &M::QuitFlag)
        .field("settingflag", &M::settingflag)
        .field("not_on_mainmenu", &M::not_on_mainmenu)
        .field("rate_us_flag", &M::rate_us_flag)
        .field("anims_for_tutorial_objects", &M::anims_for_tutorial_objects)
        .field("cross_promo_banner_imgs", &M::cross_promo_banner_imgs)
        .field("cross_promo_banner_show_img", &M::cross_promo_banner_show_img)
        .field("cross_promo_banner_val", &M::cross_promo_banner_val)
        .field("cross_promo_quit_imgs", &M::cross_promo_quit_imgs)
        .field("cross_promo_quit_val", &M::cross_promo_quit_val)
        .field("ban_promo_links", &M::ban_promo_links)
        .field("quit_promo_links", &M::quit_promo_links)
        .field("round_lvlSelection_promo_links", &M::round_lvlSelection_promo_links)
        .field("banner_ads_object", &M::banner_ads_object)
        .field("gun_lookat_cam", &M::gun_lookat_cam)
        .field("free_coins_result_panel", &M::free_coins_result_panel)
        .field("money_of_reward_freecoins", &M::money_of_reward_freecoins)
        .field("fb_btn", &M::fb_btn)
        .field("share_btn", &M::share_btn)
        .field("youtube_btn", &M::youtube_btn)
        .field("free_btn", &M::free_btn)
        .field("isfacebook", &M::isfacebook)
        .field("isyoutube", &M::isyoutube)
        .field("ishare", &M::ishare)
        .field("mainTIme", &M::mainTIme)
        .field("coins_val_onfreecoins", &M::coins_val_onfreecoins)
        .static_field("num_coin_add", &M::num_coin_add)
        .static_field("c_val", &M::c_val);
    // Calls made by string depend on this table: the invoke calls in this class, such as
    // "ad_coins" and "DoAnimation", and the "OpenQuit" and "Back" that EscapeButtonWork sends.
    // Renaming an operation means changing those strings as well.
    t.op("start_tutorial", &M::start_tutorial)
        .op("Play", &M::Play)
        .op("Back", &M::Back)
        .op("OpenSettings", &M::OpenSettings)
        .op("CloseSettings", &M::CloseSettings)
        .op("OpenQuit", &M::OpenQuit)
        .op("CloseQuit", &M::CloseQuit)
        .op("YesQuit", &M::YesQuit)
        .op("OpenMore", &M::OpenMore)
        .op("CloseMore", &M::CloseMore)
        .op("MoreYes", &M::MoreYes)
        .op("RateUS", &M::RateUS)
        .op("RateUS_close", &M::RateUS_close)
        .op("Rate_now", &M::Rate_now)
        .op("rate_us_count", &M::rate_us_count)
        .op("AddCoinsToReward", &M::AddCoinsToReward)
        .op("RewardPanelClose", &M::RewardPanelClose)
        .op("RewardPanelClose2", &M::RewardPanelClose2)
        .op("upgrade_hint_off", &M::upgrade_hint_off)
        .op("DoAnimation", &M::DoAnimation)
        .op("music", &M::music)
        .op("music_vol", &M::music_vol)
        .op("sound", &M::sound)
        .op("sound_vol", &M::sound_vol)
        .op("free_coins", &M::free_coins)
        .op("free_coins_fun", &M::free_coins_fun)
        .op("youtube_free_coins_fun", &M::youtube_free_coins_fun)
        .op("facebook_free_coins_fun", &M::facebook_free_coins_fun)
        .op("shareit_free_coins_fun", &M::shareit_free_coins_fun)
        .op("InitilizeFreeCoinTimer", &M::InitilizeFreeCoinTimer)
        .op("FinalFreeCoinTimer", &M::FinalFreeCoinTimer)
        .op("free_coins_reward_panel_off_anim", &M::free_coins_reward_panel_off_anim)
        .op("free_coins_reward_panel_off", &M::free_coins_reward_panel_off)
        .op("ad_coins", &M::ad_coins)
        .op("ad_coins_anim", &M::ad_coins_anim)
        .op("EmailUs_free_gift", &M::EmailUs_free_gift)
        .op("privacy_policy", &M::privacy_policy)
        .op("about_us", &M::about_us)
        .op("website", &M::website)
        .op("promo_ban_fun_show", &M::promo_ban_fun_show)
        .op("promo_ban_fun_hide", &M::promo_ban_fun_hide)
        .op("show_banner_ads_object", &M::show_banner_ads_object)
        .op("open_promo_ban_links", &M::open_promo_ban_links)
        .op("open_quit_ban_links", &M::open_quit_ban_links)
        .op("round_btn_ads", &M::round_btn_ads)
        .op("new_adsw", &M::new_adsw)
        .op("new_video_adsw", &M::new_video_adsw);
}

void MainMenu::awake() {
    instance = ref(this);
}

void MainMenu::start() {
    // When this sends a new player to the first mission, its return ends only that call; the rest
    // of start still runs.
    start_tutorial();

    // The result screens of level_failed_complete leave the time scale at 0.000001 or 0.00001,
    // which would otherwise leave the menu nearly frozen.
    Time::time_scale = 1;
    show(MainPanel, true);
    BackString = "";

    if (GameStat::DummyStats == 1) {
        // Back from a mission result: open on the selection screen.
        show(MainPanel, false);
        show(Guns, true);
        show(LevelSelection, true);
        show(Top_Bar, true);
        // Makes a released back key run Back, which leaves the selection screen, where it would
        // otherwise open the quit prompt.
        not_on_mainmenu = true;
        BackString = "LevelSelection";
    }

    // A stored volume of 0 is a valid choice, so a separate key marks the first run. Without it, a
    // player who had switched the sound off would get full volume again at the next start.
    if (Prefs::get_int(keys::sounds_firsttime) == 0) {
        Prefs::set_float(keys::music, 1.0f);
        Prefs::set_float(keys::sound, 1.0f);
        Prefs::set_int(keys::sounds_firsttime, 1);
    }

    const float stored_music = clamp01(Prefs::get_float(keys::music));
    const float stored_sound = clamp01(Prefs::get_float(keys::sound));
    if (Slider* s = MusicSlider.get()) {
        s->set_value_without_notify(stored_music);
        // Read back from the slider, so the volume heard and the position shown come from the same
        // value.
        set_music_volume(s->value());
    } else {
        set_music_volume(stored_music);
    }
    if (Slider* s = SoundSlider.get()) {
        s->set_value_without_notify(stored_sound);
        AudioListener::volume = s->value();
    } else {
        AudioListener::volume = stored_sound;
    }
    // The toggles show the stored state too, so a switched-off sound reads as off on return.
    for (size_t i = 0; i < music_on_off_btns.size(); ++i)
        show(music_on_off_btns[i], static_cast<int>(i) != (stored_music > 0 ? 1 : 0));
    // For a stored volume of 0.4 entry 1 is hidden and entry 0 shown; for 0 it is the other way
    // round. This is the same layout sound(val) leaves behind.
    for (size_t i = 0; i < sound_on_off_btns.size(); ++i)
        show(sound_on_off_btns[i], static_cast<int>(i) != (stored_sound > 0 ? 1 : 0));

    cross_promo_banner_val = pick(cross_promo_banner_imgs.size());
    // The promotion banner stands in the scene; without its link it does not show.
    if (!Links::is_set(ban_promo_links, cross_promo_banner_val))
        show(cross_promo_banner_show_img, false);

    // The tutorial hints stay up for as long as the stored user value is anything but 1.
    const bool returning = Prefs::get_int(keys::user) == 1;
    for (const Ref<SceneObject>& hint : anims_for_tutorial_objects)
        show(hint, !returning);

    GameStat::skip_level_val = 0;

    // The paid keys outlast the scene but the buttons' state does not, so offers already paid are
    // disabled again on each start.
    for (const VisitOffer& offer : visit_offers(*this))
        if (Prefs::get_int(offer.paid_key) == 1) set_clickable(offer.button, false);

    if (_ads_manager* layer = ads()) layer->show_Banner_new(MyAdType::SimpleBanner);
}

// Chooses between the first mission and the menu. While Tutorial_lvl1 is 0 the player is sent to
// the mission scene and the welcome gift is not offered; with any other value the gift check runs.
void MainMenu::start_tutorial() {
    if (Prefs::get_int(keys::Tutorial_lvl1) == 0) {
        // A new player who reached the menu goes straight to the first mission.
        stop_all_routines();
        Runtime::load_scene(first_mission_scene);
        Analytics::log_event("Level_tutorial_start_v56", "start", 1);
        return;
    }
    welcome_check();
}

void MainMenu::welcome_check() {
    if (Prefs::get_int(keys::user_first_time) != 0) return;
    show(RewardPanel, true);
    set_text(reward_TopBarScore, std::to_string(Prefs::get_int(keys::coins)));
    // Starts at 1 because RewardPanelClose lights child 0 of the burst itself, and DoAnimation
    // carries on from there.
    CoinNumber = 1;
}

void MainMenu::update() {
    // Acts on release, so one press gives one step however long the key is held. The stored values
    // tested below keep the key idle until the welcome gift has been credited, which is when
    // user_first_time becomes 1.
    const bool back_released = Input::get_key_up(Key::Back) || Input::get_key_up(Key::Escape);
    if (back_released && Prefs::get_int(keys::user) == 1 &&
        Prefs::get_int(keys::user_first_time) == 1) {
        // The order of these branches matters: a sub-screen is left first, the quit prompt opens
        // only when no panel flag is set, and the remaining branches deal with the panel whose
        // flag is up.
        if (not_on_mainmenu) {
            Back();
        } else if (!QuitFlag && !settingflag && !rate_us_flag) {
            OpenQuit();
            // OpenQuit does not set this flag itself. Set here, it makes the next release close
            // the prompt instead of opening it again.
            QuitFlag = true;
        } else if (shown(entry(panelforquit, 0)) && QuitFlag) {
            entry(panelforquit, 0)->set_active(false);
            promo_ban_fun_show();
            QuitFlag = false;
        } else if (shown(entry(panelforquit, 1)) && settingflag) {
            settingflag = false;
            entry(panelforquit, 1)->set_active(false);
            promo_ban_fun_show();
        } else if (shown(entry(panelforquit, 4)) && rate_us_flag) {
            show(MainPanel, true);
            show(Top_Bar, false);
        }
    }

    // A count-up left unseen (the result panel closed before collecting) shows the balance.
    if (!welcome_counting_ && !free_coins_counting_ && !shown(free_coins_result_panel))
        uncounted_coins_ = 0;
    // Both texts are rewritten every frame, so code that changes the stored coins need not touch
    // them.
    const std::string balance = std::to_string(shown_coins());
    set_text(MenuScore, balance);
    set_text(TopBarScore, balance);

    // Applied every frame while the main panel is visible, so a screen that needs the rifles or
    // the top bar has to hide MainPanel, as Play does; otherwise they disappear again on the next
    // update.
    if (MainPanel && MainPanel->active_in_hierarchy()) {
        show(Guns, false);
        show(Top_Bar, false);
    }
}

// With 500 coins stored and 200 of them uncounted this gives 300, rising to 500 as the count-up
// runs. If the stored balance is smaller than the uncounted part, say 100 against 200, the full
// 100 is returned, so holding coins back cannot make the result negative.
int MainMenu::shown_coins() const {
    const int coins = Prefs::get_int(keys::coins);
    return uncounted_coins_ > 0 && coins >= uncounted_coins_ ? coins - uncounted_coins_ : coins;
}

void MainMenu::click() {
    // Without a click object or an active scene the click is silently skipped.
    if (!ClickSound.object || !Runtime::active_scene()) return;
    // Each click gets its own copy, so quick clicks can overlap, and each copy is scheduled for
    // removal after one second to keep them from piling up.
    if (SceneObject* copy = Runtime::instantiate(*ClickSound.object)) Runtime::destroy(copy, 1.0f);
}

void MainMenu::Play() {
    not_on_mainmenu = true;
    promo_ban_fun_show();
    click();
    show(MainPanel, false);
    show(GunSelection, true);
    show(Guns, true);
    show(Top_Bar, true);
    // Tells Back which screen is open. Each screen opened from here on needs its own BackString
    // value, or Back would close the wrong panel.
    BackString = "GunSelection";
}

// Leaves the screen named by BackString: "GunUpgradation" and "LevelSelection" both lead to the
// rifle selection, while "GunSelection" and "ExtraCoins" lead to the main panel. Only those last
// two clear not_on_mainmenu, because only they end on the main panel. A name not listed here plays
// the click and changes nothing else.
void MainMenu::Back() {
    click();
    if (BackString.empty()) {
        show(Top_Bar, false);
    } else if (BackString == "GunSelection") {
        show(MainPanel, true);
        show(GunSelection, false);
        not_on_mainmenu = false;
        promo_ban_fun_show();
    } else if (BackString == "LevelSelection") {
        // Left with the first equip's promotion still up, which had put the bar away.
        show(Top_Bar, true);
        show(GunSelection, true);
        // The member GunSelection hides the class of the same name inside MainMenu, hence the full
        // qualification.
        if (auto* rifles = ::veltrane::GunSelection::instance.get()) rifles->start_changed();
        show(LevelSelection, false);
        show(RecommendPanel, false);
        BackString = "GunSelection";
        promo_ban_fun_show();
    } else if (BackString == "GunUpgradation") {
        // The component is looked for on the menu's own object first, and the scene is searched
        // only if it is not there.
        auto* upgrades = object().get_component<UpgradationOfGuns>();
        if (!upgrades) upgrades = Runtime::find_object_of_type<UpgradationOfGuns>(true);
        if (upgrades) {
            upgrades->k = upgrades->l = upgrades->m = upgrades->n = 0;
            upgrades->butons_normal_color();
        }
        show(GunUpgradation, false);
        show(GunSelection, true);
        BackString = "GunSelection";
        if (SceneObject* models = Guns.get()) {
            // Limited by the number of models present, so a scene with fewer than five is not
            // indexed past its end. With seven models, only the first five are touched.
            const size_t count = std::min<size_t>(spinning_models, models->child_count());
            for (size_t i = 0; i < count; ++i) {
                // The part that turns is the model's first child; a model without children passes
                // null to the two calls below.
                SceneObject* turning =
                    models->child(i)->child_count() > 0 ? models->child(i)->child(0) : nullptr;
                shop::set_spinning(turning, true);
                shop::set_box_collider(turning, true);
            }
        }
        if (SceneObject* camera = find("Main Camera")) {
            // The camera may have been aimed elsewhere during the upgrade, so it is pointed again
            // at the object tagged "GUN".
            if (auto* follow = camera->get_component<MyCameraFollow>())
                follow->target = ref(find_with_tag("GUN"));
        }
        if (SceneObject* cam = gun_lookat_cam.get()) {
            if (auto* follow = cam->get_component<MyCameraFollow>())
                follow->offset = rifle_screen_offset;
        }
        // The stored key changes from 0 to 1 on the first return from the upgrade screen, so the
        // hint in the top bar appears once and not on later returns.
        if (Prefs::get_int(keys::Upgrade_Tutorial) == 0) {
            Prefs::set_int(keys::Upgrade_Tutorial, 1);
            if (SceneObject* bar = Top_Bar.get(); bar && bar->child_count() > 0)
                bar->child(0)->set_active(true);
            // Left up, the hint would lie over the selection screen's mode tabs for good.
            invoke("upgrade_hint_off", upgrade_hint_seconds);
        }
    } else if (BackString == "ExtraCoins") {
        show(MainPanel, true);
        show(free_coins_panel, false);
        not_on_mainmenu = false;
        promo_ban_fun_show();
    }
}

void MainMenu::OpenSettings() {
    show(SettingPanel, true);
    promo_ban_fun_hide();
    // While this is set, a released back key does not open the quit prompt, and update closes the
    // settings panel instead.
    settingflag = true;
}

void MainMenu::CloseSettings() {
    show(SettingPanel, false);
    promo_ban_fun_show();
    settingflag = false;
}

void MainMenu::OpenQuit() {
    // A new promotion is drawn each time the prompt opens. At most one image shows, and only if
    // its link is set; with an empty list the index is 0 and the loop does nothing.
    cross_promo_quit_val = pick(cross_promo_quit_imgs.size());
    for (size_t i = 0; i < cross_promo_quit_imgs.size(); ++i)
        show(cross_promo_quit_imgs[i], static_cast<int>(i) == cross_promo_quit_val &&
                                           Links::is_set(quit_promo_links, cross_promo_quit_val));
    show(QuitPanel, true);
}

void MainMenu::CloseQuit() {
    promo_ban_fun_show();
    show(QuitPanel, false);
    // Cleared together with the panel; otherwise update would still believe the prompt is open and
    // the next back key would not open it.
    QuitFlag = false;
    show(MainPanel, true);
}

void MainMenu::YesQuit() {
    Application::quit();
}

void MainMenu::OpenMore() {
    Links::open("maker_store_page");
}

void MainMenu::CloseMore() {
    show(MorePanel, false);
}

void MainMenu::MoreYes() {
    show(MorePanel, false);
}

void MainMenu::RateUS() {
    show(rate_us_panel, true);
    if (SceneObject* panel = rate_us_panel.get()) {
        // The panel pulses until a star is chosen; rate_us_count switches the tween off.
        if (auto* pulse = panel->get_component<Tween>()) pulse->set_enabled(true);
    }
    rate_us_flag = true;
    // The answer buttons and texts stay hidden until rate_us_count knows which set fits the
    // rating.
    show(later_btn, false);
    show(rate_us_btn, false);
    show(yes_btn, false);
    show(good_rating_text, false);
    show(bad_rating_text, false);
    set_text(rate_us_txt, "");
}

// Lights the first count stars and picks the reply. A count of 3 lights three stars and asks for
// feedback; 4 or 5 thanks the player and offers the store if a page is set. A count above 5 still
// updates the stars, but leaves the buttons and texts as they were.
void MainMenu::rate_us_count(int count) {
    if (SceneObject* panel = rate_us_panel.get()) {
        if (auto* pulse = panel->get_component<Tween>()) pulse->set_enabled(false);
    }
    // All stars are cleared first, so lowering a rating from 5 to 2 does not leave the last three
    // lit.
    for (const Ref<SceneObject>& star : white_stars)
        show(star, false);
    for (int i = 0; i < count && i < static_cast<int>(white_stars.size()); ++i)
        show(white_stars[size_t(i)], true);
    if (count < 4) {
        show(later_btn, false);
        show(rate_us_btn, false);
        show(yes_btn, true);
        show(no_btn, true);
        set_text(rate_us_txt, " Please give us feedback to help us improve");
        show(good_rating_text, false);
        show(bad_rating_text, true);
    } else if (count <= 5) {
        // Without a store page there is no store to send the player to.
        const bool store = Links::is_set("game_store_page");
        set_text(rate_us_txt, store ? " Awesome! Please rate our game on Play Store"
                                    : " Awesome! Thank you for playing");
        show(later_btn, true);
        show(rate_us_btn, store);
        show(yes_btn, false);
        show(no_btn, false);
        show(good_rating_text, true);
        show(bad_rating_text, false);
    }
}

void MainMenu::Rate_now() {
    Links::open("game_store_page");
    show(rate_us_panel, false);
    rate_us_flag = false;
}

void MainMenu::RateUS_close() {
    show(rate_us_panel, false);
    rate_us_flag = false;
}

// Credits the welcome gift on the first call, then calls itself back to count it up on screen.
// With a reward of 100 and a step of 10, the first call stores all 100 coins but shows the old
// balance plus 10; the tenth brings uncounted_coins_ to 0 and ends the run.
void MainMenu::AddCoinsToReward() {
    // Calls during a running count-up skip the payment and only advance the display.
    if (!welcome_counting_) {
        // Paid once per installation, all at once: the steps below only count it up on screen.
        if (Prefs::get_int(keys::user_first_time) != 0) return;
        Prefs::set_int(keys::coins,
                       mission::saturating_add(Prefs::get_int(keys::coins), welcome_reward));
        Prefs::set_int(keys::user_first_time, 1);
        uncounted_coins_ = welcome_reward;
        num_coin_add = 0;
        welcome_counting_ = true;
    }
    num_coin_add = mission::saturating_add(num_coin_add, coin_step);
    // Held at 0 when the step does not divide the reward evenly, so the last step cannot
    // overshoot.
    uncounted_coins_ = std::max(0, uncounted_coins_ - coin_step);
    set_text(reward_TopBarScore, std::to_string(shown_coins()));
    if (uncounted_coins_ > 0) {
        invoke("AddCoinsToReward", 0.002f);
    } else {
        welcome_counting_ = false;
    }
}

// Starts the closing burst and schedules the close. Child 0 lights now, and DoAnimation lights
// children 1 to 9 at 0.15 s intervals, the last after about 1.35 s, just before RewardPanelClose2
// hides everything at 1.5 s. Changing one of these times means checking the others.
void MainMenu::RewardPanelClose() {
    invoke("RewardPanelClose2", 1.5f);
    if (SceneObject* burst = reward_coins_anim.get(); burst && burst->child_count() > 0)
        burst->child(0)->set_active(true);
    invoke("DoAnimation", 0.15f);
}

void MainMenu::DoAnimation() {
    SceneObject* burst = reward_coins_anim.get();
    // A burst with fewer children is allowed: the missing ones are skipped while the counter still
    // runs on to 9 and stops.
    if (burst && CoinNumber >= 0 && static_cast<size_t>(CoinNumber) < burst->child_count())
        burst->child(static_cast<size_t>(CoinNumber))->set_active(true);
    if (CoinNumber <= 8) {
        ++CoinNumber;
        invoke("DoAnimation", 0.15f);
    }
}

void MainMenu::upgrade_hint_off() {
    if (SceneObject* bar = Top_Bar.get(); bar && bar->child_count() > 0)
        bar->child(0)->set_active(false);
}

void MainMenu::RewardPanelClose2() {
    show(RewardPanel, false);
    show(reward_coins_anim, false);
}

// Sets the volume of the music source alone; the sound setting works on AudioListener::volume
// instead.
void MainMenu::set_music_volume(float volume) {
    if (SceneObject* music_object = MusicOfMenu.get()) {
        if (auto* source = music_object->get_component<AudioSource>())
            source->volume = clamp01(volume);
    }
}

// val is both the volume to store and the index of the button to hide: music(0) stores 0.0, hides
// entry 0 and shows entry 1, the button that leads back. Callers should therefore pass only 0 or
// 1.
void MainMenu::music(int val) {
    Prefs::set_float(keys::music, static_cast<float>(val));
    for (size_t i = 0; i < music_on_off_btns.size(); ++i)
        show(music_on_off_btns[i], static_cast<int>(i) != val);
    // The slider follows the toggle, so "OFF" never sits beside a full bar.
    if (Slider* s = MusicSlider.get()) s->set_value_without_notify(Prefs::get_float(keys::music));
    set_music_volume(Prefs::get_float(keys::music));
}

void MainMenu::music_vol() {
    // Without a slider the stored value is used again, so the call just reapplies the current
    // volume.
    const float value = MusicSlider ? MusicSlider->value() : Prefs::get_float(keys::music);
    Prefs::set_float(keys::music, value);
    for (size_t i = 0; i < music_on_off_btns.size(); ++i)
        show(music_on_off_btns[i], static_cast<int>(i) != (value > 0 ? 1 : 0));
    set_music_volume(value);
}

void MainMenu::sound(int val) {
    Prefs::set_float(keys::sound, static_cast<float>(val));
    for (size_t i = 0; i < sound_on_off_btns.size(); ++i)
        show(sound_on_off_btns[i], static_cast<int>(i) != val);
    // Set without notification, so moving the slider here does not come back through its change
    // handler.
    if (Slider* s = SoundSlider.get()) s->set_value_without_notify(Prefs::get_float(keys::sound));
    AudioListener::volume = clamp01(Prefs::get_float(keys::sound));
}

void MainMenu::sound_vol() {
    const float value = SoundSlider ? SoundSlider->value() : Prefs::get_float(keys::sound);
    // Only the volume heard is clamped here; the slider's value is stored as it is, and start
    // clamps it when reading it back.
    AudioListener::volume = clamp01(value);
    Prefs::set_float(keys::sound, value);
    for (size_t i = 0; i < sound_on_off_btns.size(); ++i)
        show(sound_on_off_btns[i], static_cast<int>(i) != (value > 0 ? 1 : 0));
}

void MainMenu::free_coins() {
    if (_ads_manager* layer = ads()) layer->show_rewarded_Ad(1);
}

void MainMenu::free_coins_fun() {
    not_on_mainmenu = true;
    click();
    show(MainPanel, false);
    show(Top_Bar, true);
    // Lets Back close this panel and return to the main panel.
    BackString = "ExtraCoins";
    show(free_coins_panel, true);
}

// Marks this offer as the one being visited and clears the other two, so FinalFreeCoinTimer finds
// a single choice. Nothing is paid here; the reward depends on the time measured between the two
// timer calls.
void MainMenu::youtube_free_coins_fun() {
    isyoutube = true;
    isfacebook = false;
    ishare = false;
    Links::open("video_channel");
}

void MainMenu::facebook_free_coins_fun() {
    isfacebook = true;
    isyoutube = false;
    ishare = false;
    Links::open("social_page");
}

void MainMenu::shareit_free_coins_fun() {
    ishare = true;
    isyoutube = false;
    isfacebook = false;
    // Prefers the component on the menu's own object and falls back to a search of the scene; with
    // neither, the offer stays marked but no share opens.
    auto* share = object().get_component<ShareApp>();
    if (!share) share = Runtime::find_object_of_type<ShareApp>();
    if (share) share->shareText();
}

void MainMenu::InitilizeFreeCoinTimer() {
    // Unscaled time, so the measured absence does not depend on the game's time scale.
    startTime = Time::unscaled_time;
}

// Settles a visit: InitilizeFreeCoinTimer must have run when the player left. An absence of
// mainTIme or less fails, so with a limit of 5, exactly 5 seconds is still too short. A longer one
// pays the marked offer, records it as paid and puts the buttons back in order.
void MainMenu::FinalFreeCoinTimer() {
    endTime = Time::unscaled_time;
    if (endTime - startTime <= mainTIme) {
        // No paid key is written on this path, so the same offer can be tried again.
        isyoutube = isfacebook = ishare = false;
        failure_display();
        return;
    }
    int reward = 0;
    const auto offers = visit_offers(*this);
    for (const VisitOffer& chosen : offers) {
        if (!chosen.chosen) continue;
        Prefs::set_int(chosen.paid_key, 1);
        set_clickable(chosen.button, false);
        chosen.chosen = false;
        set_clickable(free_btn, true);
        // The other offers become clickable again unless they have been paid; the one just paid
        // stays disabled.
        for (const VisitOffer& other : offers)
            if (&other != &chosen && Prefs::get_int(other.paid_key) != 1)
                set_clickable(other.button, true);
        reward = chosen.reward;
        break;
    }
    // The reward stays 0 when no offer was marked, and then neither the balance nor the count-up
    // values change.
    if (reward > 0) {
        // Credited with the once-only key, so leaving before the count-up loses nothing.
        Prefs::set_int(keys::coins, mission::saturating_add(Prefs::get_int(keys::coins), reward));
        coins_val_onfreecoins = reward;
        // Keeps the new coins out of the displayed balance until ad_coins counts them in.
        uncounted_coins_ = reward;
    }
    success_display();
}

// Fills the result panel by child position: child 1 carries the message, and child 2 is shown here
// but hidden by failure_display. Reordering the panel's children breaks both methods.
void MainMenu::success_display() {
    show(free_coins_result_panel, true);
    SceneObject* panel = free_coins_result_panel.get();
    if (!panel) return;
    if (panel->child_count() > 1) {
        if (auto* text = panel->child(1)->get_component<Text>())
            text->text = "Collect your reward " + std::to_string(coins_val_onfreecoins) + " coins";
    }
    if (panel->child_count() > 2) panel->child(2)->set_active(true);
}

void MainMenu::failure_display() {
    show(free_coins_result_panel, true);
    if (SceneObject* panel = free_coins_result_panel.get()) {
        if (panel->child_count() > 1) {
            if (auto* text = panel->child(1)->get_component<Text>())
                text->text = "We are sorry, something went wrong";
        }
        if (panel->child_count() > 2) panel->child(2)->set_active(false);
    }
    // A failed visit leaves nothing to collect, so the panel closes by itself after three seconds.
    invoke("free_coins_reward_panel_off", 3);
}

void MainMenu::free_coins_reward_panel_off() {
    show(free_coins_result_panel, false);
    show(money_of_reward_freecoins, false);
}

// Runs the collect animation on three separate timers: the coin burst, the count-up, and the
// closing of the panel after two seconds. The count may outlast the panel, because
// free_coins_counting_ stops update from dropping the uncounted part once the panel is hidden.
void MainMenu::free_coins_reward_panel_off_anim() {
    if (free_coins_counting_) return; // one count-up per reward
    free_coins_counting_ = true;
    show(money_of_reward_freecoins, true);
    CoinNumber = 0;
    invoke("ad_coins_anim", 0.15f);
    invoke("ad_coins", 0.002f);
    invoke("free_coins_reward_panel_off", 2);
}

// Counts a reward up one step per call. For 100 coins and a step of 10, calls one to ten raise
// c_val to 100 and bring uncounted_coins_ down to 0; the eleventh reaches 110, passes the reward
// and resets everything.
void MainMenu::ad_coins() {
    c_val = mission::saturating_add(c_val, coin_step);
    if (c_val <= coins_val_onfreecoins) {
        uncounted_coins_ = std::max(0, uncounted_coins_ - coin_step);
        invoke("ad_coins", 0.002f);
        return;
    }
    coins_val_onfreecoins = 0;
    // c_val is static and outlives the menu, so it has to return to 0 or the next reward would
    // begin partly counted.
    c_val = 0;
    uncounted_coins_ = 0;
    free_coins_counting_ = false;
}

// Lights one child per call, from the 0 set by free_coins_reward_panel_off_anim up to the last.
// The call after that hides them all, so the burst is ready to play again for the next reward.
void MainMenu::ad_coins_anim() {
    SceneObject* burst = money_of_reward_freecoins.get();
    if (!burst) return;
    if (CoinNumber >= 0 && static_cast<size_t>(CoinNumber) < burst->child_count()) {
        burst->child(static_cast<size_t>(CoinNumber))->set_active(true);
        ++CoinNumber;
        invoke("ad_coins_anim", 0.15f);
        return;
    }
    for (size_t i = 0; i < burst->child_count(); ++i)
        burst->child(i)->set_active(false);
}

void MainMenu::EmailUs_free_gift() {
    Links::open_mail(gift_subject, gift_body());
}

void MainMenu::privacy_policy() {
    Links::open("privacy_page");
}

void MainMenu::about_us() {
    Links::open("about_page");
}

void MainMenu::website() {
    Links::open("website");
}

// Takes the ad banner away for half a second and refreshes the promotion image from the entry
// drawn in start. The banner's return is scheduled before the early exits, so it comes back even
// when there is no promotion to show.
void MainMenu::promo_ban_fun_show() {
    show(banner_ads_object, false);
    invoke("show_banner_ads_object", 0.5f);
    SceneObject* shown_img = cross_promo_banner_show_img.get();
    if (!shown_img) return;
    // One index serves both lists, so ban_promo_links and cross_promo_banner_imgs must keep the
    // same order; otherwise a picture would open another entry's link.
    const bool promoted = Links::is_set(ban_promo_links, cross_promo_banner_val);
    shown_img->set_active(promoted);
    if (!promoted) return;
    SceneObject* chosen = entry(cross_promo_banner_imgs, cross_promo_banner_val);
    auto* from = chosen ? chosen->get_component<Image>() : nullptr;
    auto* to = shown_img->get_component<Image>();
    if (from && to) {
        to->sprite = from->sprite;
        to->color = from->color;
    }
}

void MainMenu::show_banner_ads_object() {
    show(banner_ads_object, true);
}

// Hides only the promotion image; the ad banner object is left as it is.
void MainMenu::promo_ban_fun_hide() {
    show(cross_promo_banner_show_img, false);
}

void MainMenu::open_promo_ban_links() {
    open_listed(ban_promo_links, cross_promo_banner_val);
}

// The caller supplies the index here, unlike the banner, which uses the entry drawn in start.
void MainMenu::open_quit_ban_links(int val) {
    open_listed(quit_promo_links, val);
}

void MainMenu::round_btn_ads(int val) {
    open_listed(round_lvlSelection_promo_links, val);
}

void MainMenu::new_adsw() {
    if (_ads_manager* layer = ads()) layer->show_interstitial_Ad();
}

void MainMenu::new_video_adsw() {
    if (_ads_manager* layer = ads()) layer->show_video_Ad();
}

VELTRANE_REGISTER(MainMenu)

} // namespace veltrane
