#pragma once
// Mode and mission selection screen of the menu scene: three mode tabs, a list of mission
// buttons per mode painted by progress, the unlocking of arcade and brave heart by campaign
// wins, the upgrade recommendation for the starting rifle and the play button that loads the
// chosen mission behind the loading canvas.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here. Every reference may be empty: a missing object
// leaves its one step undone.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

struct AsyncOperation;

class Image;
class Scrollbar;
class Text;

class MyLevelSelection : public Behaviour {
    VELTRANE_COMPONENT(MyLevelSelection, Behaviour)
public:
    using Objects = std::vector<Ref<SceneObject>>;

    // Mode of the mission to play: 0 campaign, 1 arcade, 2 brave heart. Set only when
    // a mode opens on the selection screen, so a new process starts in campaign.
    static inline int game_mode_number = 0;

    // The last one created; null once its scene is gone.
    static inline Ref<MyLevelSelection> instance;

    // The timed elimination tab is the one open: it has no game mode of its own, so the screen
    // comes back to it after a timed level as it comes back to a mode.
    static inline bool timed_mode_open = false;

    // Campaign button tints by state; `white_color` for the selected-mission overlays.
    Color cleared_color{0.35f, 0.75f, 0.4f, 1}, locked_color{0.3f, 0.3f, 0.3f, 1},
        mission_toplay_color{0.95f, 0.7f, 0.2f, 1}, white_color{1, 1, 1, 1};
    // Sprite names of the arcade and brave heart buttons by state.
    std::string arcade_locked_img, arcade_cleared_img, arcade_toplay_img;
    std::string brave_locked_img, brave_cleared_img, brave_toplay_img;

    // Mission buttons of each mode, index = mission index; and per mission the mark of the
    // selected one (campaign: an overlay with the animation flag `work`; the others an image).
    Objects Levels, arcade_Levels, brave_Levels;
    Objects LevelButtonsToBeAnimate, arcade_LevelButtonsToBeAnimate, brave_LevelButtonsToBeAnimate;
    Ref<Scrollbar> ScrollBarOfLevels, ScrollBarOfLevels_arcade;

    Ref<SceneObject> RecommendationPanel;
    Ref<Text> RecText;
    // Marks on the upgrade screen's part buttons; the upgrade screen hides one when it is bought.
    Ref<SceneObject> HighlightedScope, HighlightedMuzzle, HighlightedMagazine, HighlightedAmmo;
    Ref<SceneObject> LeftButton, RightButton; // hidden every frame

    Ref<SceneObject> LoadingCamera, main_canvas, loading_canvas;
    // The progress-reporting load.
    Ref<Image> _loading_bar;
    Ref<Text> _loading_percentage;
    int _scene_index = 0; // build index to load

    // Promotion images shown on the first visit; `count` is the one chosen.
    Objects lvl_selct_ads;
    int count = 0;

    Ref<SceneObject> play_btn_highlighter;
    // The play button, its label as its child "Label": it reads "COMING SOON" and stays shut
    // while the described mission is still to be authored.
    Ref<SceneObject> play_btn;
    // Shown for a moment when a locked mission is tapped; its text is the child "Text".
    Ref<SceneObject> lock_reason;
    static constexpr float lock_reason_seconds = 2.5f;
    Ref<SceneObject> campaign_mode_panel, arcade_mode_panel, brave_mode_panel;
    // The mode tabs: an image, with the label text as the first child.
    Ref<SceneObject> campaign_mode_btn__4highlighter, arcade_mode_btn_4highlighter,
        brave_mode_btn_4highlighter;
    std::string highlighter_img_mode, normal_img_mode; // tab sprites: chosen mode, the others
    // Locked-state covers of the arcade and brave heart tabs.
    Ref<SceneObject> arcade_mode_btn, brave_mode_btn;
    // Prompts; the text of each is the first child of its first child.
    Ref<SceneObject> modes_unlock_prmt_panel, modes_locked_prmt_panel;

    // The timed elimination tab: its tab, its panel, the level buttons 1..50 (each with the
    // children "Label", "Lock" and "Selected") and the description of the chosen level.
    Ref<SceneObject> timed_mode_btn_4highlighter, timed_mode_panel;
    Objects timed_Levels;
    Ref<Text> timed_heading, timed_description;
    int timed_level = 1; // the level the play button starts

    static void describe(TypeBuilder<MyLevelSelection>& t);

    void awake() override;
    void start() override;
    void update() override;

    void open_campaign_mode_fun();
    void open_arcade_mode_fun();
    void open_brave_mode_fun();
    void open_timed_mode_fun();
    // A timed level button, n = 1..50: an open one is chosen, a locked one says what opens it.
    void set_timed_level(int n);
    // The furthest open timed level: level 1 always, the others up to `MissionCheck`.
    static int timed_open_level();
    void modes_locking_check();
    void open_modes_upon_unlock();
    // n is the mission index + 1, for the current mode.
    void set_level_number(int n);
    void LevelAnimate(int n);
    void SetScrollBar();
    void SetScrollBar_arcade();
    void RecClose();
    void GoToUpgrade();
    void gameplay();
    void loading_delay();
    void _start_loading();
    void show_ad_lvlsec_fun();
    void off_for_Above_fun();
    void show_back_the_baner_ad();
    // The close buttons of the prompts and of the promotion.
    void close_modes_unlock_prmt_panel();
    void close_modes_locked_prmt_panel();
    void close_promotion();
    // The mission a mode's panel describes changed: the play button says whether it can be
    // played.
    void describe_mission(int mode, int index);
    // A mission button was tapped, n = index + 1: a locked one says what opens it.
    void locked_mission_tapped(int n);
    void hide_lock_reason();
    // "MISSION 9 is locked. Win MISSION 6 to go on."
    static std::string lock_reason_text(int n, int counter);
    // "LEVEL 9 is locked. Win LEVEL 8 to go on."
    static std::string timed_lock_reason_text(int n, int open);
    // What a timed level asks for.
    static std::string timed_level_text(int n);

    // Scroll positions of the two lists for a completion counter; a negative result leaves
    // the bar where it is.
    static float campaign_scroll_value(int level_complete);
    static float arcade_scroll_value(int level_complete_arcade);

    static constexpr std::string_view play_label = "PLAY", coming_soon_label = "COMING SOON";

    // Texts of the locked prompt.
    static constexpr std::string_view arcade_locked_prompt =
        "Win 29 campaign missions to open arcade mode";
    static constexpr std::string_view brave_locked_prompt =
        "Win 9 campaign missions to open brave heart mode";

private:
    // The mission scene loading behind the bar while the play button's delay runs.
    std::shared_ptr<AsyncOperation> held_load_;
    void show_mode_panel(const Ref<SceneObject>& shown);
    void highlight_mode_tabs();
    void paint_mission_buttons();
    void paint_timed_buttons();
    void show_lock_reason(const std::string& text);
    void recommend_upgrades();
    static void show_prompt(const Ref<SceneObject>& panel, std::string_view text);
};

} // namespace veltrane
