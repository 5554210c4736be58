/*
 * Runs the mission selection screen: it opens a mode's panel, paints missions as cleared, next or
 * locked, records the player's choice and loads the mission's scene. The static `game_mode_number`
 * and `timed_mode_open` decide which mode the methods act on, so an opener sets them before it
 * calls anything else. Progress and choices live in Prefs, where a completion counter is also the
 * zero-based index of the next mission. Pressing play runs gameplay, which starts a held load, and
 * loading_delay lets the scene in a moment later. Upgrade advice for rifle 0 comes from tables
 * keyed on part level and campaign progress.
 */
#include "game/shop/MyLevelSelection.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/menus/LoadingBarRoutine.h"
#include "game/menus/MainMenu.h"
#include "game/missions/GamePlay.h"
#include "game/missions/MissionTable.h"
#include "game/services/Links.h"
#include "game/services/_ads_manager.h"
#include "game/shop/ShopLinks.h"
#include "game/shop/UpgradationOfGuns.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/state/Progress.h"
#include "game/ui/AnimatedText_arcade.h"
#include "game/ui/AnimatedText_brave.h"
#include "game/ui/AnimatedText_campaign.h"

#include <algorithm>
#include <array>

namespace veltrane {

namespace {

using shop::at;
using shop::set_shown;

// One row of a table keyed on the ranges of a completion counter: `from` and up, until the
// next row's `from`.
struct ScrollStep {
    // Rows must be in ascending order of `from`, as scroll_for keeps the last one it finds
    // reached.
    int from;
    float value;
};

constexpr std::array<ScrollStep, 6> campaign_scroll{
    {{0, 0.0f}, {6, 0.2075652f}, {13, 0.3763355f}, {17, 0.5868088f}, {25, 0.7747092f}, {31, 1.0f}}};
constexpr int campaign_scroll_last = 35; // above this the bar stays
constexpr std::array<ScrollStep, 7> arcade_scroll{{{0, 0.0f},
                                                   {3, 0.191257f},
                                                   {5, 0.3789732f},
                                                   {7, 0.5794711f},
                                                   {9, 0.7070586f},
                                                   {11, 0.907309f},
                                                   {13, 1.0f}}};

// Returns the value of the last row whose `from` the counter has reached, or -1 for a negative
// counter, which callers take as "leave the bar alone". In the campaign table a counter of 14
// passes 0, 6 and 13 but not 17, so the result is 0.3763355.
template <size_t N> float scroll_for(const std::array<ScrollStep, N>& table, int counter) {
    if (counter < 0) return -1;
    float value = -1;
    for (const ScrollStep& s : table)
        if (counter >= s.from) value = s.value;
    return value;
}

constexpr std::string_view scope_text = "It is recommend to upgrade your gun's  Scope";
constexpr std::string_view magazine_text = "It is recommend to upgrade your gun's  Magazine";
constexpr std::string_view muzzle_text =
    "It is recommend to upgrade your gun's  Muzzle to increase the Range";
constexpr std::string_view ammo_text =
    "It is recommend to upgrade your gun's  Ammo to increase the Damage";

// Which part's highlight goes with a recommendation; None changes the text alone.
enum class Mark { None, Scope, Muzzle, Magazine, Ammo };

// A row applies when the part's level is `level` and `level_complete` is at least `min_complete`.
struct Recommendation {
    std::string_view part_key;
    int level;
    int min_complete;
    std::string_view text;
    Mark mark;
};

// Rows for the same part exclude one another, since each asks for a different level. Rows for
// different parts can apply together, and then the later row decides the text, so the order of the
// parts is their priority.
constexpr std::array<Recommendation, 11> recommendations{{
    {keys::GunScope1, 0, 3, scope_text, Mark::None},
    {keys::GunScope1, 1, 10, scope_text, Mark::Scope},
    {keys::GunScope1, 2, 18, scope_text, Mark::Scope},
    {keys::GunMagazine1, 0, 6, magazine_text, Mark::Magazine},
    {keys::GunMagazine1, 1, 13, magazine_text, Mark::Magazine},
    {keys::GunMagazine1, 2, 24, magazine_text, Mark::Magazine},
    {keys::GunMuzzle1, 0, 8, muzzle_text, Mark::Muzzle},
    {keys::GunMuzzle1, 1, 16, muzzle_text, Mark::Muzzle},
    {keys::GunMuzzle1, 2, 28, muzzle_text, Mark::Muzzle},
    {keys::GunAmmo1, 0, 14, ammo_text, Mark::Ammo},
    {keys::GunAmmo1, 1, 30, ammo_text, Mark::Ammo},
}};

enum class PartOpen { Scope, Magazine, Muzzle, Ammo };

struct UpgradeJump {
    // A row opens the screen of one part and then steps right `right_presses` times.
    std::string_view part_key;
    int level;
    int min_complete;
    PartOpen open;
    int right_presses;
};

// In each row `right_presses` is the part's level plus one, so the jump goes one step further for
// each level already bought. Keep the two in step when adding rows.
constexpr std::array<UpgradeJump, 12> upgrade_jumps{{
    {keys::GunScope1, 0, 2, PartOpen::Scope, 1},
    {keys::GunScope1, 1, 10, PartOpen::Scope, 2},
    {keys::GunScope1, 2, 18, PartOpen::Scope, 3},
    {keys::GunMagazine1, 0, 6, PartOpen::Magazine, 1},
    {keys::GunMagazine1, 1, 13, PartOpen::Magazine, 2},
    {keys::GunMagazine1, 2, 24, PartOpen::Magazine, 3},
    {keys::GunMuzzle1, 0, 8, PartOpen::Muzzle, 1},
    {keys::GunMuzzle1, 1, 16, PartOpen::Muzzle, 2},
    {keys::GunMuzzle1, 2, 28, PartOpen::Muzzle, 3},
    {keys::GunAmmo1, 0, 14, PartOpen::Ammo, 1},
    {keys::GunAmmo1, 1, 30, PartOpen::Ammo, 2},
    {keys::GunAmmo1, 2, 24, PartOpen::Ammo, 3},
}};

// The level must match exactly, so buying an upgrade retires the row for the old level at once.
// The mission count is a lower bound, so a row keeps applying as the campaign goes on until the
// part is upgraded.
bool row_applies(std::string_view part_key, int level, int min_complete) {
    return Prefs::get_int(part_key) == level &&
           Prefs::get_int(keys::level_complete) >= min_complete;
}

void tint(SceneObject* object, const Color& color) {
    if (!object) return;
    if (auto* image = object->get_component<Image>()) image->color = color;
}

void give_sprite(SceneObject* object, const std::string& sprite) {
    if (!object) return;
    if (auto* image = object->get_component<Image>()) image->sprite = sprite;
}

// The lock is found by the child name "Lock"; a button without such a child is left alone.
void show_lock(SceneObject* button, bool locked) {
    if (SceneObject* lock = button ? button->find_child("Lock") : nullptr) lock->set_active(locked);
}

void set_clickable(SceneObject* object, bool clickable) {
    if (!object) return;
    if (auto* button = object->get_component<Button>()) button->interactable = clickable;
}

Text* text_on(SceneObject* object) {
    return object ? object->get_component<Text>() : nullptr;
}

// Mutes only when the stored sound setting is exactly 1; with any other value the volume stays as
// it is.
void set_volume_for_load() {
    if (Prefs::get_float(keys::sound) == 1.0f) AudioListener::volume = 0;
}

// May be null, so callers test the result before using it.
_ads_manager* ads() {
    return _ads_manager::instance.get();
}

// True while both the user key and the first tutorial key read 0. start and gameplay use it to
// force the stored campaign mission to 0.
bool first_run() {
    return Prefs::get_int(keys::user) == 0 && Prefs::get_int(keys::Tutorial_lvl1) == 0;
}

} // namespace

// Other code reaches the operations by these strings: `invoke` in this class, and the click
// bindings that MissionButtons writes. Renaming one means changing those strings too, and the
// compiler will not notice a mismatch.
void MyLevelSelection::describe(TypeBuilder<MyLevelSelection>& t) {
    t.static_field("game_mode_number", &MyLevelSelection::game_mode_number)
        .static_field("timed_mode_open", &MyLevelSelection::timed_mode_open)
        .field("timed_mode_btn_4highlighter", &MyLevelSelection::timed_mode_btn_4highlighter)
        .field("timed_mode_panel", &MyLevelSelection::timed_mode_panel)
        .field("timed_Levels", &MyLevelSelection::timed_Levels)
        .field("timed_heading", &MyLevelSelection::timed_heading)
        .field("timed_description", &MyLevelSelection::timed_description)
        .field("timed_level", &MyLevelSelection::timed_level)
        .field("cleared_color", &MyLevelSelection::cleared_color)
        .field("locked_color", &MyLevelSelection::locked_color)
        .field("mission_toplay_color", &MyLevelSelection::mission_toplay_color)
        .field("white_color", &MyLevelSelection::white_color)
        .field("arcade_locked_img", &MyLevelSelection::arcade_locked_img)
        .field("arcade_cleared_img", &MyLevelSelection::arcade_cleared_img)
        .field("arcade_toplay_img", &MyLevelSelection::arcade_toplay_img)
        .field("brave_locked_img", &MyLevelSelection::brave_locked_img)
        .field("brave_cleared_img", &MyLevelSelection::brave_cleared_img)
        .field("brave_toplay_img", &MyLevelSelection::brave_toplay_img)
        .field("Levels", &MyLevelSelection::Levels)
        .field("arcade_Levels", &MyLevelSelection::arcade_Levels)
        .field("brave_Levels", &MyLevelSelection::brave_Levels)
        .field("LevelButtonsToBeAnimate", &MyLevelSelection::LevelButtonsToBeAnimate)
        .field("arcade_LevelButtonsToBeAnimate", &MyLevelSelection::arcade_LevelButtonsToBeAnimate)
        .field("brave_LevelButtonsToBeAnimate", &MyLevelSelection::brave_LevelButtonsToBeAnimate)
        .field("play_btn", &MyLevelSelection::play_btn)
        .field("lock_reason", &MyLevelSelection::lock_reason)
        .field("ScrollBarOfLevels", &MyLevelSelection::ScrollBarOfLevels)
        .field("ScrollBarOfLevels_arcade", &MyLevelSelection::ScrollBarOfLevels_arcade)
        .field("RecommendationPanel", &MyLevelSelection::RecommendationPanel)
        .field("RecText", &MyLevelSelection::RecText)
        .field("HighlightedScope", &MyLevelSelection::HighlightedScope)
        .field("HighlightedMuzzle", &MyLevelSelection::HighlightedMuzzle)
        .field("HighlightedMagazine", &MyLevelSelection::HighlightedMagazine)
        .field("HighlightedAmmo", &MyLevelSelection::HighlightedAmmo)
        .field("LeftButton", &MyLevelSelection::LeftButton)
        .field("RightButton", &MyLevelSelection::RightButton)
        .field("LoadingCamera", &MyLevelSelection::LoadingCamera)
        .field("main_canvas", &MyLevelSelection::main_canvas)
        .field("loading_canvas", &MyLevelSelection::loading_canvas)
        .field("_loading_bar", &MyLevelSelection::_loading_bar)
        .field("_loading_percentage", &MyLevelSelection::_loading_percentage)
        .field("_scene_index", &MyLevelSelection::_scene_index)
        .field("lvl_selct_ads", &MyLevelSelection::lvl_selct_ads)
        .field("count", &MyLevelSelection::count)
        .field("play_btn_highlighter", &MyLevelSelection::play_btn_highlighter)
        .field("campaign_mode_panel", &MyLevelSelection::campaign_mode_panel)
        .field("arcade_mode_panel", &MyLevelSelection::arcade_mode_panel)
        .field("brave_mode_panel", &MyLevelSelection::brave_mode_panel)
        .field("campaign_mode_btn__4highlighter",
               &MyLevelSelection::campaign_mode_btn__4highlighter)
        .field("arcade_mode_btn_4highlighter", &MyLevelSelection::arcade_mode_btn_4highlighter)
        .field("brave_mode_btn_4highlighter", &MyLevelSelection::brave_mode_btn_4highlighter)
        .field("highlighter_img_mode", &MyLevelSelection::highlighter_img_mode)
        .field("normal_img_mode", &MyLevelSelection::normal_img_mode)
        .field("arcade_mode_btn", &MyLevelSelection::arcade_mode_btn)
        .field("brave_mode_btn", &MyLevelSelection::brave_mode_btn)
        .field("modes_unlock_prmt_panel", &MyLevelSelection::modes_unlock_prmt_panel)
        .field("modes_locked_prmt_panel", &MyLevelSelection::modes_locked_prmt_panel)
        .op("open_campaign_mode_fun", &MyLevelSelection::open_campaign_mode_fun)
        .op("open_arcade_mode_fun", &MyLevelSelection::open_arcade_mode_fun)
        .op("open_brave_mode_fun", &MyLevelSelection::open_brave_mode_fun)
        .op("modes_locking_check", &MyLevelSelection::modes_locking_check)
        .op("open_modes_upon_unlock", &MyLevelSelection::open_modes_upon_unlock)
        .op("set_level_number", &MyLevelSelection::set_level_number)
        .op("LevelAnimate", &MyLevelSelection::LevelAnimate)
        .op("SetScrollBar", &MyLevelSelection::SetScrollBar)
        .op("SetScrollBar_arcade", &MyLevelSelection::SetScrollBar_arcade)
        .op("RecClose", &MyLevelSelection::RecClose)
        .op("GoToUpgrade", &MyLevelSelection::GoToUpgrade)
        .op("gameplay", &MyLevelSelection::gameplay)
        .op("loading_delay", &MyLevelSelection::loading_delay)
        .op("_start_loading", &MyLevelSelection::_start_loading)
        .op("show_ad_lvlsec_fun", &MyLevelSelection::show_ad_lvlsec_fun)
        .op("off_for_Above_fun", &MyLevelSelection::off_for_Above_fun)
        .op("show_back_the_baner_ad", &MyLevelSelection::show_back_the_baner_ad)
        .op("close_modes_unlock_prmt_panel", &MyLevelSelection::close_modes_unlock_prmt_panel)
        .op("close_modes_locked_prmt_panel", &MyLevelSelection::close_modes_locked_prmt_panel)
        .op("close_promotion", &MyLevelSelection::close_promotion)
        .op("locked_mission_tapped", &MyLevelSelection::locked_mission_tapped)
        .op("hide_lock_reason", &MyLevelSelection::hide_lock_reason)
        .op("open_timed_mode_fun", &MyLevelSelection::open_timed_mode_fun)
        .op("set_timed_level", &MyLevelSelection::set_timed_level);
}

// The counters are clamped here so that start and the painting it does read values already in
// range.
void MyLevelSelection::awake() {
    instance = ref(this);
    progress::clamp_completion_counters();
}

// The order matters. The opener stores a mission for the mode, the first-run check may then
// overwrite it with 0, painting turns on all the campaign marks, and describe_mission at the end
// narrows them to one.
void MyLevelSelection::start() {
    // Checked first because opening the timed mode leaves `game_mode_number` at the mode chosen
    // before it.
    if (timed_mode_open)
        open_timed_mode_fun();
    else
        switch (game_mode_number) {
        case arcade_mode:
            open_arcade_mode_fun();
            break;
        case brave_heart_mode:
            open_brave_mode_fun();
            break;
        default:
            open_campaign_mode_fun();
            break;
        }
    // Needed even though the openers paint the tabs: the opener of a locked mode returns after its
    // prompt, before it gets to them.
    highlight_mode_tabs();
    if (MyLevelSelection* self = instance.get()) self->modes_locking_check();
    invoke("SetScrollBar", 0.05f);
    invoke("SetScrollBar_arcade", 0.05f);
    // Comes after the opener, which has just stored the counter plus one as the campaign mission.
    if (first_run()) Prefs::set_int(keys::level_num, 0);
    paint_mission_buttons();
    // The recommendation rows are consulted for rifle 0 alone; with another rifle equipped no
    // advice is worked out.
    if (Prefs::get_int(keys::gun) == 0) recommend_upgrades();
    if (Prefs::get_int(keys::level_complete) == 1) set_shown(play_btn_highlighter, true);
    // The mode's panel chose its mission before this screen was up to hear of it.
    const SelectionMissionText* shown = AnimatedText_campaign::instance.get();
    // Each mode has its own objective text, and its `stringIndex` is the zero-based mission it
    // shows. While the timed mode is open none of them is used.
    if (game_mode_number == arcade_mode) shown = AnimatedText_arcade::instance.get();
    if (game_mode_number == brave_heart_mode) shown = AnimatedText_brave::instance.get();
    if (shown && !timed_mode_open) describe_mission(game_mode_number, shown->stringIndex);
}

// Puts both arrows away on each update, so showing one from elsewhere lasts no longer than until
// the next update.
void MyLevelSelection::update() {
    set_shown(LeftButton, false);
    set_shown(RightButton, false);
}

// Panels are compared by address, so pass the member itself. A copy would not match, and its panel
// would be switched off and on again instead of staying on.
void MyLevelSelection::show_mode_panel(const Ref<SceneObject>& shown) {
    for (const Ref<SceneObject>* panel :
         {&campaign_mode_panel, &arcade_mode_panel, &brave_mode_panel, &timed_mode_panel})
        if (panel != &shown) set_shown(*panel, false);
    set_shown(shown, true);
}

// The mode is set before set_level_number, which picks the key to write from it. With 4 missions
// complete, mission 5 is chosen.
void MyLevelSelection::open_campaign_mode_fun() {
    timed_mode_open = false;
    game_mode_number = campaign_mode;
    show_mode_panel(campaign_mode_panel);
    highlight_mode_tabs();
    set_level_number(Prefs::get_int(keys::level_complete) + 1);
    invoke("SetScrollBar", 0.05f);
}

void MyLevelSelection::open_arcade_mode_fun() {
    // Leaves before any state changes, so behind the prompt the current mode, panel and chosen
    // mission stay as they were.
    if (Prefs::get_int(keys::mode_arcade_lock) != 1) {
        show_prompt(modes_locked_prmt_panel, arcade_locked_prompt);
        return;
    }
    timed_mode_open = false;
    game_mode_number = arcade_mode;
    show_mode_panel(arcade_mode_panel);
    highlight_mode_tabs();
    set_level_number(Prefs::get_int(keys::level_complete_arcade) + 1);
    invoke("SetScrollBar_arcade", 0.05f);
}

void MyLevelSelection::open_brave_mode_fun() {
    // As in the arcade opener, a locked mode shows its prompt and changes nothing else.
    if (Prefs::get_int(keys::mode_brave_heart_lock) != 1) {
        show_prompt(modes_locked_prmt_panel, brave_locked_prompt);
        return;
    }
    timed_mode_open = false;
    game_mode_number = brave_heart_mode;
    show_mode_panel(brave_mode_panel);
    highlight_mode_tabs();
    set_level_number(Prefs::get_int(keys::level_complete_brave) + 1);
}

void MyLevelSelection::highlight_mode_tabs() {
    // The position in this array is the mode number, so the order must follow the mode constants.
    const std::array<const Ref<SceneObject>*, 3> tabs{&campaign_mode_btn__4highlighter,
                                                      &arcade_mode_btn_4highlighter,
                                                      &brave_mode_btn_4highlighter};
    const auto paint = [&](SceneObject* tab, bool chosen) {
        if (!tab) return;
        give_sprite(tab, chosen ? highlighter_img_mode : normal_img_mode);
        if (Text* label = text_on(tab->child(0)))
            label->color = chosen ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
    };
    // While the timed mode is open none of these three tabs is lit, although `game_mode_number`
    // still names one of them.
    for (int mode = 0; mode < 3; ++mode)
        paint(tabs[static_cast<size_t>(mode)]->get(), !timed_mode_open && mode == game_mode_number);
    paint(timed_mode_btn_4highlighter.get(), timed_mode_open);
}

// The stored level is held within 1 and the last level: a stored 0 still opens level 1, and a
// value past the end opens the last level rather than one that does not exist.
int MyLevelSelection::timed_open_level() {
    return std::clamp(Prefs::get_int(keys::MissionCheck), 1, GamePlay::last_level);
}

std::string MyLevelSelection::timed_lock_reason_text(int n, int open) {
    return "LEVEL " + std::to_string(n) + " is locked. Win LEVEL " + std::to_string(open) +
           " to go on.";
}

// The enemy count starts again in each area. For instance, if areas had 5 enemies and level 7 lay
// in area index 1, the count would be 7 - 1 * 5 = 2 and the text would say "Area 2", as areas are
// shown from 1.
std::string MyLevelSelection::timed_level_text(int n) {
    const int enemies = n - GamePlay::area_of(n) * GamePlay::enemies_per_area;
    return "Area " + std::to_string(GamePlay::area_of(n) + 1) + ": eliminate " +
           std::to_string(enemies) + (enemies == 1 ? " enemy soldier" : " enemy soldiers") +
           " before the clock runs out.";
}

// The flag is raised first because highlight_mode_tabs reads it. `game_mode_number` is left alone,
// so code that depends on the mode has to test the flag as well.
void MyLevelSelection::open_timed_mode_fun() {
    timed_mode_open = true;
    show_mode_panel(timed_mode_panel);
    highlight_mode_tabs();
    set_shown(play_btn_highlighter, false);
    // The screen opens on the furthest open level, as the modes open on their next mission.
    set_timed_level(timed_open_level());
    // describe_mission may have disabled the play button and changed its label for a mission not
    // authored yet, so both are put back here.
    set_clickable(play_btn.get(), true);
    if (SceneObject* label = play_btn ? play_btn->find_child("Label") : nullptr)
        if (Text* text = text_on(label)) text->text = play_label;
}

// Numbers outside the level range are ignored. A locked level shows why it is locked and leaves
// the earlier choice, heading and description in place.
void MyLevelSelection::set_timed_level(int n) {
    if (n < 1 || n > GamePlay::last_level) return;
    const int open = timed_open_level();
    if (n > open) {
        show_lock_reason(timed_lock_reason_text(n, open));
        return;
    }
    timed_level = n;
    if (Text* heading = timed_heading.get()) heading->text = "LEVEL " + std::to_string(n);
    if (Text* description = timed_description.get()) description->text = timed_level_text(n);
    paint_timed_buttons();
}

// With level 4 open, levels 1 to 3 are cleared, 4 is the one to play, and 5 onwards are locked.
// Clickability is not touched here: set_timed_level answers the tap on a locked level with the
// reason.
void MyLevelSelection::paint_timed_buttons() {
    const int open = timed_open_level();
    for (size_t i = 0; i < timed_Levels.size(); ++i) {
        SceneObject* button = timed_Levels[i].get();
        const int n = static_cast<int>(i) + 1;
        tint(button, n < open ? cleared_color : n == open ? mission_toplay_color : locked_color);
        show_lock(button, n > open);
        if (SceneObject* mark = button ? button->find_child("Selected") : nullptr)
            mark->set_active(n == timed_level);
    }
}

// Relies on the panel's layout: the text sits on the first child of the panel's first child. The
// panel is shown even if that text is not found.
void MyLevelSelection::show_prompt(const Ref<SceneObject>& panel, std::string_view text) {
    if (!panel) return;
    panel->set_active(true);
    if (SceneObject* frame = panel->child(0))
        if (Text* t = text_on(frame->child(0))) t->text = text;
}

void MyLevelSelection::modes_locking_check() {
    // The key of each prompt is written before it shows, so each is shown once; a later
    // prompt of the same check replaces the earlier text.
    for (std::string_view prompt : progress::unlock_modes())
        show_prompt(modes_unlock_prmt_panel, prompt);
    // Read after unlock_modes has run, so that anything it unlocks counts in this same call.
    if (Prefs::get_int(keys::mode_brave_heart_lock) == 1) set_shown(brave_mode_btn, false);
    if (Prefs::get_int(keys::mode_arcade_lock) == 1) set_shown(arcade_mode_btn, false);
}

// With 9 or 10 campaign missions complete this opens brave heart, from 29 on arcade, and otherwise
// nothing. The openers still check the lock keys, so a mode that is not unlocked gives its prompt
// instead.
void MyLevelSelection::open_modes_upon_unlock() {
    const int complete = Prefs::get_int(keys::level_complete);
    if (complete > 8 && complete <= 10) open_brave_mode_fun();
    if (complete > 28) open_arcade_mode_fun();
}

// The counter splits each list in three. With 5 missions complete, indices 0 to 4 are cleared, 5
// is the one to play, and 6 onwards are locked and cannot be clicked. Campaign tiles show this by
// colour, arcade and brave tiles by sprite.
void MyLevelSelection::paint_mission_buttons() {
    // Turns on all the campaign marks, so LevelAnimate has to run afterwards for a single one to
    // remain.
    for (const auto& mark : LevelButtonsToBeAnimate) {
        set_shown(mark, true);
        tint(mark.get(), white_color);
    }
    const int campaign = Prefs::get_int(keys::level_complete);
    for (size_t i = 0; i < Levels.size(); ++i) {
        const int index = static_cast<int>(i);
        SceneObject* button = Levels[i].get();
        tint(button, index < campaign   ? cleared_color
                     : index > campaign ? locked_color
                                        : mission_toplay_color);
        set_clickable(button, index <= campaign);
        show_lock(button, index > campaign);
    }
    auto paint_images = [](const Objects& buttons, int counter, const std::string& cleared,
                           const std::string& locked, const std::string& toplay) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            const int index = static_cast<int>(i);
            SceneObject* button = buttons[i].get();
            give_sprite(button, index < counter ? cleared : index > counter ? locked : toplay);
            set_clickable(button, index <= counter);
            show_lock(button, index > counter);
        }
    };
    paint_images(arcade_Levels, Prefs::get_int(keys::level_complete_arcade), arcade_cleared_img,
                 arcade_locked_img, arcade_toplay_img);
    paint_images(brave_Levels, Prefs::get_int(keys::level_complete_brave), brave_cleared_img,
                 brave_locked_img, brave_toplay_img);
}

// `n` counts from 1 and is stored under the key of the current mode, not of the list the button
// belongs to. The marks are then updated so that the chosen one stands out; whether the mission is
// unlocked is not checked here.
void MyLevelSelection::set_level_number(int n) {
    switch (game_mode_number) {
    case campaign_mode:
        Prefs::set_int(keys::level_num, n);
        // Sets the animator's "work" flag on the chosen mark and clears it on the others, so the
        // previous choice stops.
        for (size_t i = 0; i < LevelButtonsToBeAnimate.size(); ++i)
            if (SceneObject* mark = LevelButtonsToBeAnimate[i].get())
                if (auto* animator = mark->get_component<Animator>())
                    animator->set_bool("work", static_cast<int>(i) + 1 == n);
        break;
    case arcade_mode:
    case brave_heart_mode: {
        const bool arcade = game_mode_number == arcade_mode;
        Prefs::set_int(arcade ? keys::level_num_arcade : keys::level_num_brave, n);
        const Objects& marks =
            arcade ? arcade_LevelButtonsToBeAnimate : brave_LevelButtonsToBeAnimate;
        const int counter =
            Prefs::get_int(arcade ? keys::level_complete_arcade : keys::level_complete_brave);
        // The chosen mark takes the to-play sprite and the other marks up to the next open mission
        // take the cleared one. With a counter of 3 and n = 2, index 1 is the chosen one, 0, 2 and
        // 3 look cleared, and 4 onwards keep the sprite they had.
        for (size_t i = 0; i < marks.size(); ++i) {
            const int index = static_cast<int>(i);
            if (index + 1 == n)
                give_sprite(marks[i].get(), arcade ? arcade_toplay_img : brave_toplay_img);
            else if (counter >= index)
                give_sprite(marks[i].get(), arcade ? arcade_cleared_img : brave_cleared_img);
        }
        break;
    }
    default:
        break;
    }
}

// Shows the mark of mission `n`, counted from 1, and hides the rest. A number outside the list
// hides them all.
void MyLevelSelection::LevelAnimate(int n) {
    for (size_t i = 0; i < LevelButtonsToBeAnimate.size(); ++i)
        set_shown(LevelButtonsToBeAnimate[i], static_cast<int>(i) + 1 == n);
}

// Counters 31 to 35 give 1, the end of the bar; above 35 the result is -1 and SetScrollBar does
// not move it.
float MyLevelSelection::campaign_scroll_value(int level_complete) {
    if (level_complete > campaign_scroll_last) return -1;
    return scroll_for(campaign_scroll, level_complete);
}

// There is no upper limit here, so from 13 on the value stays 1.
float MyLevelSelection::arcade_scroll_value(int level_complete_arcade) {
    return scroll_for(arcade_scroll, level_complete_arcade);
}

void MyLevelSelection::SetScrollBar() {
    const float value = campaign_scroll_value(Prefs::get_int(keys::level_complete));
    // A negative value is the tables' sign for no move, so it must not reach the bar.
    if (Scrollbar* bar = ScrollBarOfLevels.get(); bar && value >= 0) bar->set_value(value);
}

void MyLevelSelection::SetScrollBar_arcade() {
    const float value = arcade_scroll_value(Prefs::get_int(keys::level_complete_arcade));
    if (Scrollbar* bar = ScrollBarOfLevels_arcade.get(); bar && value >= 0) bar->set_value(value);
}

// Goes through all the rows without stopping at the first match, so highlights add up while the
// text is overwritten. With 14 missions complete and all four parts at level 0, the magazine,
// muzzle and ammo highlights come on and the text left standing is the ammo one; the first scope
// row has no highlight.
void MyLevelSelection::recommend_upgrades() {
    for (const Recommendation& row : recommendations) {
        if (!row_applies(row.part_key, row.level, row.min_complete)) continue;
        set_shown(RecommendationPanel, false);
        if (Text* text = RecText.get()) text->text = row.text;
        switch (row.mark) {
        case Mark::Scope:
            set_shown(HighlightedScope, true);
            break;
        case Mark::Muzzle:
            set_shown(HighlightedMuzzle, true);
            break;
        case Mark::Magazine:
            set_shown(HighlightedMagazine, true);
            break;
        case Mark::Ammo:
            set_shown(HighlightedAmmo, true);
            break;
        case Mark::None:
            break;
        }
    }
}

void MyLevelSelection::RecClose() {
    set_shown(RecommendationPanel, false);
}

// Works through UpgradationOfGuns, which must sit on the same object; without it nothing happens.
// With the scope at level 1 and 12 missions complete, the scope screen is opened and Right is
// called twice. Rows for other parts that also apply are carried out after it, in table order.
void MyLevelSelection::GoToUpgrade() {
    auto* upgrades = object().get_component<UpgradationOfGuns>();
    if (!upgrades) return;
    for (const UpgradeJump& row : upgrade_jumps) {
        if (!row_applies(row.part_key, row.level, row.min_complete)) continue;
        // front() on an empty vector is undefined behaviour, so an empty gun list passes a null
        // reference instead.
        set_shown(upgrades->Guns.empty() ? Ref<SceneObject>() : upgrades->Guns.front(), true);
        switch (row.open) {
        case PartOpen::Scope:
            upgrades->ScopeOpen();
            break;
        case PartOpen::Magazine:
            upgrades->MagazineOpen();
            break;
        case PartOpen::Muzzle:
            upgrades->MuzzleOpen();
            break;
        case PartOpen::Ammo:
            upgrades->AmmoOpen();
            break;
        }
        // These steps must follow the opener of the same row, as they move on from the screen it
        // has just opened.
        for (int i = 0; i < row.right_presses; ++i)
            upgrades->Right();
    }
}

// Starts the chosen mission in three stages: it settles the mission number in Prefs, turns back if
// the table has that mission as not authored, and otherwise swaps to the loading canvas and begins
// the load. Both the number and the scene index depend on the current mode, with the timed mode
// tested first.
void MyLevelSelection::gameplay() {
    if (MainMenu* menu = MainMenu::instance.get()) {
        menu->promo_ban_fun_hide();
        if (SceneObject* bar = menu->Top_Bar.get()) bar->set_active(false);
    }

    if (timed_mode_open) {
        // Limited once more to the open levels, so the number stored for the game can be neither
        // below 1 nor past the furthest open level, whatever `timed_level` holds.
        Prefs::set_int(keys::Level, std::clamp(timed_level, 1, timed_open_level()));
    } else if (Prefs::get_int(keys::user) == 1) {
        // The mission shown by the mode's objective text replaces the number stored earlier. If
        // that text does not exist, the stored number stands.
        switch (game_mode_number) {
        case brave_heart_mode:
            if (AnimatedText_brave* text = AnimatedText_brave::instance.get())
                Prefs::set_int(keys::level_num_brave, text->stringIndex);
            break;
        case arcade_mode:
            if (AnimatedText_arcade* text = AnimatedText_arcade::instance.get())
                Prefs::set_int(keys::level_num_arcade, text->stringIndex);
            break;
        default:
            if (AnimatedText_campaign* text = AnimatedText_campaign::instance.get())
                Prefs::set_int(keys::level_num, text->stringIndex);
            break;
        }
    } else if (first_run()) {
        Prefs::set_int(keys::level_num, 0);
    }
    // A mission still to be authored has no level to load: the player stays on the screen.
    const GameMode* mode = find_game_mode(game_mode_number);
    // Reads back the key settled above, so the check below sees the same number that was stored.
    // An unknown mode falls back to the campaign key.
    const int chosen = Prefs::get_int(mode ? mode->selected_mission : keys::level_num);
    if (const MissionEntry* mission = find_mission(game_mode_number, chosen);
        !timed_mode_open && mission && !mission->authored) {
        describe_mission(game_mode_number, chosen);
        return;
    }

    set_shown(LoadingCamera, true);
    set_shown(main_canvas, false);
    set_shown(loading_canvas, true);
    set_volume_for_load();

    // Ends any routine still running, so that an earlier bar routine does not go on driving the
    // same bar beside the new one.
    stop_all_routines();
    // The timed mode is tested first, because `game_mode_number` still holds the mode chosen
    // before it. Campaign and arcade share scene 2.
    _scene_index = timed_mode_open                        ? GamePlay::scene_index
                   : game_mode_number == brave_heart_mode ? 3
                                                          : 2;
    // The mission loads behind the bar during the delay, so the bar shows the load's progress;
    // the bar's own wait outlasts the delay, which lets the scene in.
    held_load_ = Runtime::load_scene_async(_scene_index);
    start_routine("_change_scene",
                  LoadingBarRoutine::follow(held_load_, _loading_bar, _loading_percentage,
                                            {true, LoadingBarRoutine::Finish::Glide, 2.0}));
    // Keep this shorter than the 2.0 passed to the bar above: loading_delay is what lets the held
    // scene in, and it is meant to run before the bar's own wait ends.
    invoke("loading_delay", 1.5f);
}

// The mission to win is the next open one, the counter plus one. With 4 complete, a tap on 8 reads
// "MISSION 8 is locked. Win MISSION 5 to go on."
std::string MyLevelSelection::lock_reason_text(int n, int counter) {
    return "MISSION " + std::to_string(n) + " is locked. Win MISSION " +
           std::to_string(counter + 1) + " to go on.";
}

void MyLevelSelection::locked_mission_tapped(int n) {
    const GameMode* mode = find_game_mode(game_mode_number);
    if (!mode) return;
    const int counter = Prefs::get_int(mode->completion_counter);
    // `n` counts from 1 and the counter is the index of the next open mission. With 4 complete,
    // missions up to 5 are open and the tap is left to the tile's button; mission 6 gives 5 > 4
    // and gets the reason.
    if (n - 1 <= counter) return;
    show_lock_reason(lock_reason_text(n, counter));
}

void MyLevelSelection::show_lock_reason(const std::string& reason) {
    set_shown(lock_reason, true);
    if (SceneObject* line = lock_reason ? lock_reason->find_child("Text") : nullptr)
        if (Text* text = text_on(line)) text->text = reason;
    // Drops the hide still pending from an earlier tap. Without this the old timer would take the
    // new message away before its time was up.
    cancel_invoke("hide_lock_reason");
    invoke("hide_lock_reason", lock_reason_seconds);
}

void MyLevelSelection::hide_lock_reason() {
    set_shown(lock_reason, false);
}

// `index` counts from 0, hence the plus one for LevelAnimate. A call for a mode other than the
// current one is ignored, so the text of a panel in the background cannot change the play button.
void MyLevelSelection::describe_mission(int mode, int index) {
    if (mode != game_mode_number) return;
    // The campaign's mark goes with the mission described, not the one last played.
    if (mode == campaign_mode) LevelAnimate(index + 1);
    const MissionEntry* mission = find_mission(mode, index);
    // A mission that is not in the table counts as playable; only one listed as not authored
    // disables the button.
    const bool playable = !mission || mission->authored;
    set_clickable(play_btn.get(), playable);
    if (SceneObject* label = play_btn ? play_btn->find_child("Label") : nullptr)
        if (Text* text = text_on(label)) text->text = playable ? play_label : coming_soon_label;
}

// Runs 1.5 seconds after gameplay by way of `invoke`. It stops the bar routine before the scene
// changes, then either lets the held load in or loads the scene itself.
void MyLevelSelection::loading_delay() {
    if (_ads_manager* a = ads()) a->DestroyBanner();
    stop_all_routines();
    // Only a load that exists, has not failed and is not done can still be let in. In the other
    // cases the scene is loaded directly from the index gameplay chose.
    if (held_load_ && !held_load_->failed && !held_load_->is_done)
        held_load_->allow_activation = true;
    else
        Runtime::load_scene(_scene_index);
    // Lets go of the handle, so a later call cannot act on a load already dealt with.
    held_load_.reset();
}

// Loads `_scene_index` as it stands through the bar's own routine, with no held load, so
// loading_delay has no part in this path.
void MyLevelSelection::_start_loading() {
    start_routine("_change_scene",
                  LoadingBarRoutine::run(_scene_index, _loading_bar, _loading_percentage, {}));
}

// Picks one promotion at random and shows it alone. `count` indexes both the promotions and their
// links in MainMenu, so the two lists must be in the same order. The banner is hidden first, even
// when no promotion follows.
void MyLevelSelection::show_ad_lvlsec_fun() {
    if (_ads_manager* a = ads()) a->hideBanner();
    if (lvl_selct_ads.empty()) return;
    count = Random::range(0, static_cast<int>(lvl_selct_ads.size()));
    // A promotion without its link shows nothing, and the coin bar with its back button stays.
    const MainMenu* promoter = MainMenu::instance.get();
    if (!promoter || !Links::is_set(promoter->round_lvlSelection_promo_links, count)) return;
    if (MainMenu* menu = MainMenu::instance.get())
        if (SceneObject* bar = menu->Top_Bar.get()) bar->set_active(false);
    for (size_t i = 0; i < lvl_selct_ads.size(); ++i)
        set_shown(lvl_selct_ads[i], static_cast<int>(i) == count);
    // The close button appears two seconds later. off_for_Above_fun finds the promotion again
    // through `count`, which must not change in between.
    invoke("off_for_Above_fun", 2.0f);
}

// The close button is the promotion's second child, so the order of its children matters.
void MyLevelSelection::off_for_Above_fun() {
    if (SceneObject* promo = at(lvl_selct_ads, count))
        if (SceneObject* close = promo->child(1)) close->set_active(true);
}

void MyLevelSelection::show_back_the_baner_ad() {
    if (_ads_manager* a = ads()) a->show_Banner_new(MyAdType::SimpleBanner);
}

void MyLevelSelection::close_modes_unlock_prmt_panel() {
    set_shown(modes_unlock_prmt_panel, false);
}

void MyLevelSelection::close_modes_locked_prmt_panel() {
    set_shown(modes_locked_prmt_panel, false);
}

void MyLevelSelection::close_promotion() {
    // Hides all the promotions rather than the one at `count`, so it works whichever was picked.
    for (const auto& promo : lvl_selct_ads)
        set_shown(promo, false);
    // The promotion put the coin bar away; without it the screen has no back button.
    if (MainMenu* menu = MainMenu::instance.get())
        if (SceneObject* bar = menu->Top_Bar.get()) bar->set_active(true);
}

VELTRANE_REGISTER(MyLevelSelection)

} // namespace veltrane
