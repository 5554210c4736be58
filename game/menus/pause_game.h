#pragma once
// Pause menu and back key of the gameplay scenes, the buttons that leave a mission (resume,
// restart, levels, home, next), the coin counters of the pause and result panels, and the rating
// prompt the result flow opens.
//
// The back key and the pause button only pause or resume during play: never in the briefing,
// after a result, for a new player, or while the rifle is inactive (the bullet camera).
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace veltrane {

class Canvas;
class SettingsScreen;
class Text;

class pause_game : public Behaviour {
    VELTRANE_COMPONENT(pause_game, Behaviour)
public:
    Ref<SceneObject> controller_panel, pause_canvas, loading_canvas, action_Camera, top_bar;
    // Objects carrying the coin texts of the pause, failure and success panels.
    Ref<SceneObject> coins_text, coins_text_fail, coins_complete;
    std::vector<Ref<SceneObject>> white_stars;
    Ref<SceneObject> yes_btn, no_btn, later_btn, rate_us_btn, rateus_panel, good_rating_text,
        bad_rating_text;
    Ref<Text> rate_us_txt;
    Ref<Canvas> touch;
    Ref<SceneObject> FailPanel, CompletePanel;
    bool PauseFlag = false;
    bool pause_bool = false;
    // Set by the pause button; served by the next frame's step.
    bool pause_game_bool = false;
    std::vector<Ref<SceneObject>> cross_promo_banner_imgs;
    Ref<SceneObject> cross_promo_banner_show_img;
    int cross_promo_banner_val = 0;
    std::vector<std::string> ban_promo_links;
    // The game's page in the store (a setting; the opener refuses unsafe addresses).
    std::string store_page; // empty: the store page of the link settings
    // Where Rate sends the player; empty when no store page is set (Rate is then not offered).
    std::string rating_store_page() const;

    // Set when the player leaves for the menu's level screen or by Next.
    static inline bool level_panel = false;
    // Open the second upgrade screen's rifle browsing after returning from a mission.
    static inline bool gun_up = false;

    // The last one created; null once its scene is gone.
    static inline Ref<pause_game> instance;

    static constexpr float loading_cover_seconds = 3;

    static void describe(TypeBuilder<pause_game>& t);

    void awake() override;
    void start() override;
    void update() override;

    // Buttons.
    void pause_game_fun();
    void resume_game();
    void restart_level();
    void load_levels();
    void load_home();
    void load_home_failed();
    void next();
    void level_panel_scene();
    void Gun_up_scene();
    void Instruction_panel();
    void rate_us_count(int count);
    void close_rate_us_panel();
    void Rate();
    void open_promo_ban_links();

    // The pause with its interstitial, and the same without it (focus returning mid-mission).
    void pause();
    void pause_after_game_hide();
    // Three seconds after a restart or Next: the loading cover goes, the coins come back.
    void Wait();
    // Starts the routine that runs Instruction_panel one second later.
    void instructions();

    // Pausing and resuming are open now: a returning player in play with the rifle live.
    bool can_toggle() const;

private:
    SettingsScreen* open_settings() const;
    void enter_pause(bool with_advert);
    void show_loading_cover();
    Routine instructions_after_wait();
};

} // namespace veltrane
