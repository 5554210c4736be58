/*
 * Carries a mission from its first reported result to the scene that follows it. An entry point
 * claims result_ and schedules a display step by name; the step fills and shows the panel, and a
 * button or a rewarded video callback then leaves the scene. Since result_ is tested before
 * anything else changes, a late or repeated report has no effect. A win advances stored progress
 * when it is reported, not when its panel appears, so the delay is only for show. Skipping a
 * failed mission shares the progress step and the completion event with a win, but leaves result_
 * at Failure.
 */
#include "game/outcome/GameStat.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionContext.h"
#include "game/missions/MissionTable.h"
#include "game/missions/mission_briefing_script.h"
#include "game/missions/mission_initial_work.h"
#include "game/outcome/CompleteMissionAnimatedScore.h"
#include "game/services/Links.h"
#include "game/services/_ads_manager.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/state/Progress.h"
#include "game/weapon/Gun.h"
#include "game/weapon/bullet_follow_action.h"

#include <algorithm>
#include <string>

namespace veltrane {

namespace {
// Stands in at display step 4 when the campaign mission has no table entry or no line of its own.
constexpr const char* lost_target = "You lost your Target";

// A negative stored count reads as 0, so a stored -3 becomes 1 after the next counted success.
int stored_count(std::string_view key) {
    return std::max(0, Prefs::get_int(key));
}

// The advertising layer when the scene has one; its operations guard themselves.
_ads_manager* ads() {
    return _ads_manager::instance.get();
}

// Does nothing in a scene without the advertising layer, so callers need no test of their own.
void native_banner() {
    if (_ads_manager* layer = ads()) layer->show_Banner_new(MyAdType::NativeBanner);
}

void hide_banner() {
    if (_ads_manager* layer = ads()) layer->hideBanner();
}
} // namespace

void GameStat::describe(TypeBuilder<GameStat>& t) {
    using G = GameStat;
    t.field("PausePanel", &G::PausePanel)
        .field("CompletePanel", &G::CompletePanel)
        .field("FailPanel", &G::FailPanel)
        .field("RateUsPanel", &G::RateUsPanel)
        .field("skip_level_panel", &G::skip_level_panel)
        .field("TopBar_complete", &G::TopBar_complete)
        .field("TopBar_fail", &G::TopBar_fail)
        .field("CanvasOfPanel", &G::CanvasOfPanel)
        .field("FailReason", &G::FailReason)
        .field("CompleteText", &G::CompleteText)
        .field("total_reward_mission_text", &G::total_reward_mission_text)
        .field("double_reward_text", &G::double_reward_text)
        .field("GunView", &G::GunView)
        .field("Scope", &G::Scope)
        .field("reward_panel", &G::reward_panel)
        .field("loading_panel", &G::loading_panel)
        .field("controller_panel", &G::controller_panel)
        .field("StealthButton", &G::StealthButton)
        .field("home_btn", &G::home_btn)
        .field("skip_btn_ad_img", &G::skip_btn_ad_img)
        .field("skip_bullet_effect_btn", &G::skip_bullet_effect_btn)
        .field("cross_promo_banner_imgs", &G::cross_promo_banner_imgs)
        .field("cross_promo_banner_show_img", &G::cross_promo_banner_show_img)
        .field("cross_promo_banner_show_img_fail", &G::cross_promo_banner_show_img_fail)
        .field("cross_promo_banner_val", &G::cross_promo_banner_val)
        .field("ban_promo_links", &G::ban_promo_links)
        .field("fail_reason_statements_arcade", &G::fail_reason_statements_arcade)
        .field("fail_reason_statements_brave", &G::fail_reason_statements_brave)
        .field("a", &G::a)
        .field("flag", &G::flag)
        .field("flag_fail", &G::flag_fail)
        .field("skip_level_bool", &G::skip_level_bool)
        .static_field("skip_level_val", &G::skip_level_val)
        .static_field("DummyStats", &G::DummyStats);
    // Every name passed to invoke in this class, such as "MyFun4" or "leave_after_reward", is
    // registered here. Renaming one means changing both strings.
    t.op("CompleteFun", &G::CompleteFun)
        .op("FailFun", &G::FailFun)
        .op("FailFun1", &G::FailFun1)
        .op("FailFun2", &G::FailFun2)
        .op("FailFun2_new", &G::FailFun2_new)
        .op("FailFun3", &G::FailFun3)
        .op("FailFun4", &G::FailFun4)
        .op("FailFun5", &G::FailFun5)
        .op("fail_quick_responce_fun", &G::fail_quick_responce_fun)
        .op("MyFun", &G::MyFun)
        .op("MyFun2", &G::MyFun2)
        .op("MyFun3", &G::MyFun3)
        .op("MyFun4", &G::MyFun4)
        .op("MyFun5", &G::MyFun5)
        .op("MyFun6", &G::MyFun6)
        .op("MyFun7", &G::MyFun7)
        .op("rate_prompt_check", &G::rate_prompt_check)
        .op("show_skip_panel", &G::show_skip_panel)
        .op("PauseFun", &G::PauseFun)
        .op("ResumeFun", &G::ResumeFun)
        .op("RestartFun", &G::RestartFun)
        .op("NextButton", &G::NextButton)
        .op("double_rewrd_ad_function", &G::double_rewrd_ad_function)
        .op("AddCoinsToReward", &G::AddCoinsToReward)
        .op("close_skip_level_panel", &G::close_skip_level_panel)
        .op("skip_level_by_reward_fun", &G::skip_level_by_reward_fun)
        .op("skip_bullet_effect_fun", &G::skip_bullet_effect_fun)
        .op("open_promo_ban_links", &G::open_promo_ban_links)
        .op("AddCoinsToReward_complete_panel", &G::AddCoinsToReward_complete_panel)
        .op("skip_level_reward_return", &G::skip_level_reward_return)
        .op("leave_after_reward", &G::leave_after_reward);
}

void GameStat::awake() {
    instance = ref(this);
    // The exits through Next, Restart and the collected reward also put the scale back to 1; doing
    // it here covers a scene entered by another way.
    Time::time_scale = 1;
    // The mission applies the player's sound setting, whatever it is.
    AudioListener::volume = std::clamp(Prefs::get_float(keys::sound), 0.0f, 1.0f);
}

// Results and the pause raise the canvas to 101, and ResumeFun puts it back to 0. An unset object
// or one without a Canvas is left alone.
void GameStat::set_sorting(int order) {
    if (CanvasOfPanel)
        if (auto* canvas = CanvasOfPanel->get_component<Canvas>()) canvas->sorting_order = order;
}

void GameStat::send_completion_event() {
    // The first success ever has its own event and no per-mission one.
    if (Prefs::get_int(keys::level_tutorial_comp_check) == 0) {
        // Stored before the event goes out, so every later completion takes the per-mission branch
        // below.
        Prefs::set_int(keys::level_tutorial_comp_check, 1);
        Analytics::log_event("Level_tutorial_complete_v56", "complete", 1);
        return;
    }
    // Indexed by mode number, which the range test below limits to 0, 1 and 2. A new mode needs
    // both a suffix and a wider range.
    static constexpr const char* suffix[] = {"campaign", "arcade", "braveheart"};
    const int mode = mission::game_mode();
    if (mode < 0 || mode > 2) return;
    // The event counts missions from 1: index 4 in mode 0 sends Level_Complete_5_v56_campaign. A
    // negative index is raised to 0 first and reports as mission 1.
    const int n = mission::saturating_add(std::max(0, mission::level_index()), 1);
    Analytics::log_event("Level_Complete_" + std::to_string(n) + "_v56_" + suffix[mode],
                         "level_index", n);
}

void GameStat::start() {
    a = 0;
    flag = true;
    // The exits to another mission or the menu set this static to 1; starting a mission clears it
    // again.
    DummyStats = 0;
    mission::show(skip_bullet_effect_btn, false);
    // Cleared so that NextButton judges only the reward of this mission when it decides on the
    // advert.
    if (_ads_manager* layer = ads()) layer->rewarded_comp_ad_check = false;
}

void GameStat::update() {
    // Repeated each frame after a success, so a failure panel switched on from elsewhere does not
    // stay over the win.
    if (a == 1) mission::show(FailPanel, false);
    if (FailPanel && FailPanel->active_self()) mission::show(StealthButton, false);
}

std::optional<std::string> GameStat::success_headline(int level_num) {
    const MissionEntry* mission = find_mission(campaign_mode, level_num);
    return mission ? mission->headline : std::nullopt;
}

// Each step number stands for one kind of failure and matches the MyFun of the same number.
// Returning none tells show_failure to keep the text the scene already has.
std::optional<std::string> GameStat::failure_reason(int display_step) const {
    const int mode = mission::game_mode();
    switch (display_step) {
    case 2: {
        const std::string* line = nullptr;
        if (mode == arcade_mode)
            line =
                mission::at(fail_reason_statements_arcade, Prefs::get_int(keys::level_num_arcade));
        if (mode == brave_heart_mode)
            line = mission::at(fail_reason_statements_brave, Prefs::get_int(keys::level_num_brave));
        // The campaign has no list here, so it reads innocent_reason, as does an arcade or brave
        // heart mission for which the list gives no line.
        return line ? *line : std::string(innocent_reason);
    }
    case 3:
        return "Out of Bullets";
    case 4: {
        // Brave heart reads its own mission; the other modes read the campaign key, except an
        // arcade mission that names a line of its own (a story no campaign mission tells).
        if (mode == brave_heart_mode) {
            // Without a line in the table this mode returns none and does not fall back to
            // lost_target.
            const MissionEntry* mission =
                find_mission(brave_heart_mode, Prefs::get_int(keys::level_num_brave));
            return mission ? mission->lost_target_reason : std::nullopt;
        }
        if (mode == arcade_mode) {
            const MissionEntry* own =
                find_mission(arcade_mode, Prefs::get_int(keys::level_num_arcade));
            if (own && own->lost_target_reason) return *own->lost_target_reason;
        }
        // Reached in campaign mode, and in arcade when the mission has no line of its own. Here a
        // missing entry still produces text, because lost_target fills in.
        const MissionEntry* mission = find_mission(campaign_mode, Prefs::get_int(keys::level_num));
        return mission && mission->lost_target_reason ? *mission->lost_target_reason
                                                      : std::string(lost_target);
    }
    case 5:
        return "You are dead";
    case 6:
        return "Hostages are killed by the terrorists.";
    case 7:
        return "you are dead meat.";
    default:
        return std::nullopt;
    }
}

void GameStat::pick_promo(const Ref<SceneObject>& slot) {
    // An empty list picks nothing and leaves the rest of the step alone.
    if (cross_promo_banner_imgs.empty()) return;
    // The index is kept in the field because open_promo_ban_links opens the entry at the same
    // position. The images and the links must therefore stay in the same order.
    cross_promo_banner_val = Random::range(0, static_cast<int>(cross_promo_banner_imgs.size()));
    SceneObject* shown = slot.get();
    if (!shown) return;
    const Ref<SceneObject>* picked = mission::at(cross_promo_banner_imgs, cross_promo_banner_val);
    const Image* from = picked && *picked ? (*picked)->get_component<Image>() : nullptr;
    // The slot takes over sprite and colour only when both objects have an Image; otherwise it
    // keeps its own look, and the link alone decides whether it shows.
    if (Image* to = shown->get_component<Image>(); from && to) {
        to->sprite = from->sprite;
        to->color = from->color;
    }
    // A promotion whose link is empty (or missing) would lead nowhere: it stays hidden.
    const std::string* link = mission::at(ban_promo_links, cross_promo_banner_val);
    shown->set_active(link && !Links::address(*link).empty());
}

// Shared by a win and by a skip, so both unlock in the mode being played.
void GameStat::advance_completion() {
    progress::unlock_next_mission(mission::game_mode());
}

// Claims the result and stores progress at once, then leaves the panel to MyFun two seconds later.
void GameStat::CompleteFun() {
    if (result_ != Result::None) return;
    result_ = Result::Success;
    pick_promo(cross_promo_banner_show_img);
    if (const auto headline = success_headline(Prefs::get_int(keys::level_num));
        headline && CompleteText)
        CompleteText->text = *headline;
    // From the next update on, this keeps the failure panel hidden.
    a = 1;
    // The first success only marks the tutorial as done and unlocks nothing; each later one
    // advances the current mode.
    if (Prefs::get_int(keys::tutorial_level) == 0)
        Prefs::set_int(keys::tutorial_level, 1);
    else
        advance_completion();
    invoke("MyFun", 2);
    mission::show(GunView, false);
    mission::show(Scope, false);
    mission::show(FailPanel, false);
    mission::show(home_btn, Prefs::get_int(keys::user) == 1);
    native_banner();
}

void GameStat::MyFun() {
    send_completion_event();
    // One success is counted per scene, even if this step runs again.
    if (flag) {
        Prefs::set_int(keys::rate_us, mission::saturating_add(stored_count(keys::rate_us), 1));
        flag = false;
    }
    mission::show(CompletePanel, true);
    mission::show(TopBar_complete, true);
    set_sorting(101);
    // Waits a second so that the result panel is up before the rate prompt can cover it.
    invoke("rate_prompt_check", 1);
}

// Prompts at two exact counts, with FirstRate as the stage. The fifth success at stage 0 shows the
// panel and moves to stage 1; the tenth at stage 1 shows it again and moves to 2. A count of 5 at
// stage 1 shows nothing, so the same count cannot prompt twice. The second prompt needs the first
// to have been shown.
void GameStat::rate_prompt_check() {
    const int rate_us = stored_count(keys::rate_us);
    if (rate_us == 5 && Prefs::get_int(keys::FirstRate) == 0) {
        mission::show(RateUsPanel, true);
        Prefs::set_int(keys::FirstRate, 1);
        hide_banner();
    }
    if (rate_us == 10 && Prefs::get_int(keys::FirstRate) == 1) {
        mission::show(RateUsPanel, true);
        Prefs::set_int(keys::FirstRate, 2);
        hide_banner();
    }
}

// Returns false when a result already stands. Callers with more to do must stop then, or a late
// failure would change the scene after a win. The delay is in seconds and display_step is the
// registered name of a MyFun.
bool GameStat::enter_failure(const char* display_step, float delay) {
    if (result_ != Result::None) return false;
    result_ = Result::Failure;
    // A lost mission takes no more shots, so a later hit cannot turn it into a win.
    Gun::Active = false;
    flag_fail = true;
    mission::show(GunView, false);
    invoke(display_step, delay);
    return true;
}

void GameStat::FailFun() {
    if (!enter_failure("MyFun2", 4)) return;
    // Runs only for the call that claimed the failure, during the four seconds before its panel
    // appears.
    if (mission_initial_work* level = mission_initial_work::instance.get()) level->halt_everyone();
    mission::show(home_btn, Prefs::get_int(keys::user) == 1);
}

void GameStat::FailFun1() {
    enter_failure("MyFun3", 1);
}

void GameStat::FailFun2() {
    if (!enter_failure("MyFun4", 3)) return;
    // The rifle's controls go at once, while the panel follows three seconds later.
    if (Gun* gun = Gun::instance.get()) {
        mission::show(gun->FireButton, false);
        mission::show(gun->Slider, false);
    }
}

// Leads to the same step after the same delay as FailFun2, but leaves the fire button and the
// slider on screen.
void GameStat::FailFun2_new() {
    enter_failure("MyFun4", 3);
}
void GameStat::FailFun3() {
    enter_failure("MyFun5", 1);
}
void GameStat::FailFun4() {
    enter_failure("MyFun6", 0.1f);
}
void GameStat::FailFun5() {
    enter_failure("MyFun7", 0.1f);
}

// Only raises the canvas; it reports no result and schedules no step.
void GameStat::fail_quick_responce_fun() {
    set_sorting(101);
}

void GameStat::show_failure(int display_step) {
    // Level scripts call MyFun5 directly: that is a failure of its own unless a success came first.
    if (result_ == Result::Success) return;
    // True only when a step is called without its entry point. The result is claimed here so that
    // a later CompleteFun is ignored.
    if (result_ == Result::None) {
        result_ = Result::Failure;
        Gun::Active = false;
    }
    if (display_step == 4) {
        mission::show(FailPanel, true);
        set_sorting(101);
    }
    pick_promo(cross_promo_banner_show_img_fail);
    // Uses up the scene's one count towards the rate prompt without adding to it.
    flag = false;
    if (const auto reason = failure_reason(display_step); reason && FailReason)
        FailReason->text = *reason;
    mission::show(FailPanel, true);
    show_skip_panel();
    mission::show(TopBar_fail, true);
    if (display_step != 4) set_sorting(101);
    flag_fail = true;
    native_banner();
}

// Offers a skip only for the mission at the player's furthest point. With a mission_count of 10, a
// selected 4 against a counter of 4 passes; a replayed 2 against 4 fails, and so does 10, which is
// above the limit of 9. An unknown mode gets no offer.
bool GameStat::skip_offered() {
    const GameMode* mode = find_game_mode(mission::game_mode());
    if (!mode) return false;
    const int level = Prefs::get_int(mode->selected_mission);
    return level == Prefs::get_int(mode->completion_counter) && level <= mode->mission_count - 1 &&
           skip_level_val > 0 && Prefs::get_int(keys::user) == 1;
}

void GameStat::show_skip_panel() {
    // Limits the offer to one per scene, however many failure steps run.
    if (skip_level_bool) return;
    // Counted before the test, so the first failure already raises it from 0 to 1 and meets the
    // condition in skip_offered. Being static, it keeps growing across scenes.
    skip_level_val = mission::saturating_add(skip_level_val, 1);
    if (skip_offered()) {
        if (mission::game_mode() == campaign_mode && Prefs::get_int(keys::level_num) <= 3)
            mission::show(skip_btn_ad_img, false); // free at the first missions
        mission::show(skip_level_panel, true);
        hide_banner();
    }
    skip_level_bool = true;
}

void GameStat::close_skip_level_panel() {
    mission::show(skip_level_panel, false);
    // Brings back the banner that gave way to the offer.
    native_banner();
}

void GameStat::skip_level_by_reward_fun() {
    // Above the fourth campaign mission the skip waits for a rewarded video of kind 3.
    if (Prefs::get_int(keys::level_num) <= 3) {
        // Calls the video's callback directly, so free and paid skips take the same path from
        // here.
        skip_level_reward_return();
        return;
    }
    if (_ads_manager* layer = ads()) layer->show_rewarded_Ad(3);
}

// Treats the skipped mission as completed for progress and analytics, but gives no coins and does
// not count towards the rate prompt.
void GameStat::skip_level_reward_return() {
    advance_completion();
    mission::show(loading_panel, true);
    DummyStats = 1;
    send_completion_event();
    stop_all_routines();
    Runtime::load_scene(1);
}

void GameStat::NextButton() {
    Time::time_scale = 1;
    DummyStats = 1;
    if (_ads_manager* layer = ads()) layer->DestroyBanner();
    // When the selected number has reached the mission count, say 10 of 10, the briefing script
    // takes over and neither the advert nor the menu follows.
    const GameMode* mode = find_game_mode(mission::game_mode());
    if (mode && Prefs::get_int(mode->selected_mission) == mode->mission_count) {
        if (auto loader = mission_briefing_script::instance)
            loader->promo_init_fun_show_last_level_next();
        return;
    }
    // Odd missions show the post-result advert unless the reward was doubled by video.
    if (_ads_manager* layer = ads();
        layer && mission::level_index() % 2 != 0 && !layer->rewarded_comp_ad_check) {
        if (mission::game_mode() == campaign_mode) Log::line("show ads");
        layer->Comp_ad();
    }
    stop_all_routines();
    Runtime::load_scene("Menu Scene");
}

// The reload creates a new controller, so result_ and reward_collected_ start over, while the
// static skip_level_val carries on.
void GameStat::RestartFun() {
    Time::time_scale = 1;
    stop_all_routines();
    if (Scene* scene = Runtime::active_scene()) Runtime::load_scene(scene->name());
}

// Shows the panel above the scene; the time scale is not changed here.
void GameStat::PauseFun() {
    mission::show(PausePanel, true);
    set_sorting(101);
}

void GameStat::ResumeFun() {
    mission::show(PausePanel, false);
    set_sorting(0);
}

void GameStat::skip_bullet_effect_fun() {
    if (auto bullet = bullet_follow_action::instance) bullet->skip_bullet_effect_bool = true;
}

void GameStat::open_promo_ban_links() {
    // The entries name link settings (settings/links.json); no address is in the scene.
    if (const std::string* link = mission::at(ban_promo_links, cross_promo_banner_val))
        Links::open(*link);
}

void GameStat::double_rewrd_ad_function() {
    hide_banner();
    // The request ends here. The doubled amount is shown only once AddCoinsToReward_complete_panel
    // is called back.
    if (_ads_manager* layer = ads()) layer->show_rewarded_Ad(2);
}

// Shows the plain and the doubled reward side by side, 150 and 300 for a TotalReward of 150. No
// coins are added until the player collects.
void GameStat::AddCoinsToReward_complete_panel() {
    mission::show(TopBar_complete, false);
    mission::show(reward_panel, true);
    if (auto score = CompleteMissionAnimatedScore::instance) {
        if (total_reward_mission_text)
            total_reward_mission_text->text = std::to_string(score->TotalReward);
        if (double_reward_text)
            double_reward_text->text =
                std::to_string(mission::saturating_add(score->TotalReward, score->TotalReward));
    }
    hide_banner();
}

void GameStat::AddCoinsToReward() {
    if (reward_collected_) return; // one collect per result, however often it is tapped
    reward_collected_ = true;
    hide_banner();
    // Adds the reward once, not twice, because the success panel has already paid it. With 500
    // coins and a reward of 150 the balance is 650 after the panel and 800 after this.
    if (auto score = CompleteMissionAnimatedScore::instance)
        Prefs::set_int(keys::coins,
                       mission::saturating_add(Prefs::get_int(keys::coins), score->TotalReward));
    // Scheduled even when there is no score object, so collecting still leads out of the scene.
    invoke("leave_after_reward", 0.2f);
}

void GameStat::leave_after_reward() {
    // Goes up before the reward panel goes down, so the scene behind is not uncovered during the
    // load.
    mission::show(loading_panel, true);
    mission::show(reward_panel, false);
    Time::time_scale = 1;
    DummyStats = 1;
    stop_all_routines();
    Runtime::load_scene("Menu Scene");
}

VELTRANE_REGISTER(GameStat)

} // namespace veltrane
