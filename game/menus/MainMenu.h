#pragma once
// Main menu of the menu scene: the navigation between its panels (rifle screen, selection,
// upgrades, settings, free coins, rating and quit prompts), the welcome reward, the coin
// counters, the music and sound settings, the free-coin offers and the back key.
//
// Coins are credited in the step that writes an offer's once-only key (collecting the welcome
// reward, returning from a visit or a share), so quitting or leaving the screen midway never
// loses them; only the number on screen counts up by 10.
//
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

class MainMenu : public Behaviour {
    VELTRANE_COMPONENT(MainMenu, Behaviour)
public:
    using Objects = std::vector<Ref<SceneObject>>;

    // Panels.
    Ref<SceneObject> MainPanel, GunSelection, LevelSelection, GunUpgradation, free_coins_panel,
        SettingPanel, QuitPanel, MorePanel, RewardPanel, rate_us_panel;
    // Coin bar over the sub-screens; its first child is the one-time hint of the upgrade screen.
    Ref<SceneObject> Top_Bar;
    Ref<SceneObject> Guns; // parent of the rifle screen's models
    Ref<SceneObject> RecommendPanel;
    TemplateRef ClickSound;       // a copy is made for each click
    Ref<SceneObject> MusicOfMenu; // carries the menu music's audio source

    Ref<Slider> MusicSlider, SoundSlider;
    Objects music_on_off_btns, sound_on_off_btns; // toggle images: [i] shown when i != value
    Ref<Text> MenuScore, TopBarScore, reward_TopBarScore;

    // The welcome reward's coin burst: its children are shown one by one.
    Ref<SceneObject> reward_coins_anim;
    int CoinNumber = 0;

    Objects white_stars;
    Ref<SceneObject> yes_btn, no_btn, later_btn, rate_us_btn, good_rating_text, bad_rating_text;
    Ref<Text> rate_us_txt;

    // The screen the back action leaves: "", "GunSelection", "LevelSelection", "GunUpgradation"
    // or "ExtraCoins".
    std::string BackString;
    // Closed by the back key: [0] quit prompt, [1] settings, [4] the panel tied to rate_us_flag.
    Objects panelforquit;
    bool QuitFlag = false, settingflag = false, not_on_mainmenu = false, rate_us_flag = false;
    Objects anims_for_tutorial_objects; // hints for a new player only

    // Promotion of the maker's other games.
    Objects cross_promo_banner_imgs;
    Ref<SceneObject> cross_promo_banner_show_img;
    int cross_promo_banner_val = 0;
    Objects cross_promo_quit_imgs;
    int cross_promo_quit_val = 0;
    // Names of link settings (settings/links.json), one per promotion image.
    std::vector<std::string> ban_promo_links, quit_promo_links, round_lvlSelection_promo_links;
    Ref<SceneObject> banner_ads_object; // blinked when the promotion banner is shown again
    Ref<SceneObject> gun_lookat_cam;    // carries the rifle screen's MyCameraFollow

    // Free coins. The result panel's second child is its text, its third the collect button.
    Ref<SceneObject> free_coins_result_panel;
    Ref<SceneObject> money_of_reward_freecoins; // coin burst of a free-coin reward
    Ref<Button> fb_btn, share_btn, youtube_btn, free_btn;
    bool isfacebook = false, isyoutube = false, ishare = false;
    // Real seconds since the process started when focus was lost and when it came back.
    double startTime = 0, endTime = 0;
    float mainTIme = 5; // shortest visit that pays, in seconds
    int coins_val_onfreecoins = 0;

    static constexpr int welcome_reward = 2000;
    static constexpr int video_channel_reward = 5000;
    static constexpr int social_page_reward = 1000;
    static constexpr int share_reward = 1000;
    static constexpr int coin_step = 10;
    static constexpr std::string_view gift_subject = "Veltrane: Promo Code";
    static std::string gift_body();

    // Progress of the coin count-ups on screen.
    static inline int num_coin_add = 0;
    static inline int c_val = 0;

    // The last one created; null once its scene is gone.
    static inline Ref<MainMenu> instance;

    static void describe(TypeBuilder<MainMenu>& t);

    void awake() override;
    void start() override;
    void update() override;

    void start_tutorial();
    void Play();
    void Back();
    void OpenSettings();
    void CloseSettings();
    void OpenQuit();
    void CloseQuit();
    void YesQuit();
    void OpenMore();
    void CloseMore();
    void MoreYes();

    void RateUS();
    void RateUS_close();
    void Rate_now();
    void rate_us_count(int count);

    void AddCoinsToReward();
    void RewardPanelClose();
    void RewardPanelClose2();
    void DoAnimation();
    // Puts away the top bar's one-time hint of the upgrade screen.
    void upgrade_hint_off();

    void music(int val);
    void music_vol();
    void sound(int val);
    void sound_vol();

    void free_coins();
    void free_coins_fun();
    void youtube_free_coins_fun();
    void facebook_free_coins_fun();
    void shareit_free_coins_fun();
    void InitilizeFreeCoinTimer();
    void FinalFreeCoinTimer();
    void free_coins_reward_panel_off_anim();
    void free_coins_reward_panel_off();
    void ad_coins();
    void ad_coins_anim();

    void EmailUs_free_gift();
    void privacy_policy();
    void about_us();
    void website();

    void promo_ban_fun_show();
    void promo_ban_fun_hide();
    void show_banner_ads_object();
    void open_promo_ban_links();
    void open_quit_ban_links(int val);
    void round_btn_ads(int val);

    // Advertisement checks for the developer: an interstitial, a video advertisement.
    void new_adsw();
    void new_video_adsw();

    // The coin balance as shown: the balance less what is still counting up on screen.
    int shown_coins() const;

private:
    void click();
    void welcome_check();
    void set_music_volume(float volume);
    void success_display();
    void failure_display();

    // Coins already credited but not yet counted up on screen.
    int uncounted_coins_ = 0;
    bool welcome_counting_ = false;
    bool free_coins_counting_ = false;
};

} // namespace veltrane
