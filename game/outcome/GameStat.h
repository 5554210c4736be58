#pragma once
// Outcome controller of a mission: result panels, rewards and the next mission.
// Success arrives through CompleteFun, failure through FailFun … FailFun5 and FailFun2_new;
// each schedules its display step after a fixed delay so the last shot can play out. The first
// result of a scene wins: after a failure CompleteFun does nothing (and the rifle stops), after
// a success the failure entries do nothing, and repeats are ignored.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace veltrane {

class Text;

class GameStat : public Behaviour {
    VELTRANE_COMPONENT(GameStat, Behaviour)
public:
    Ref<SceneObject> PausePanel, CompletePanel, FailPanel, RateUsPanel, skip_level_panel;
    Ref<SceneObject> TopBar_complete, TopBar_fail;
    Ref<SceneObject> CanvasOfPanel; // its canvas sorts at 101 while a result or pause shows
    Ref<Text> FailReason, CompleteText, total_reward_mission_text, double_reward_text;
    Ref<SceneObject> GunView, Scope;
    Ref<SceneObject> reward_panel, loading_panel, controller_panel, StealthButton, home_btn;
    Ref<SceneObject> skip_btn_ad_img, skip_bullet_effect_btn;
    std::vector<Ref<SceneObject>> cross_promo_banner_imgs;
    Ref<SceneObject> cross_promo_banner_show_img, cross_promo_banner_show_img_fail;
    int cross_promo_banner_val = 0;
    std::vector<std::string> ban_promo_links; // link settings, one per promotion image
    std::vector<std::string> fail_reason_statements_arcade, fail_reason_statements_brave;
    int a = 0;         // 1 once success was reported in this scene
    bool flag = false; // the first result display has not run yet (counts for the rate prompt)
    bool flag_fail = false;
    bool skip_level_bool = false;

    // Pacing of the skip offer.
    static inline int skip_level_val = 0;
    // Pacing of a main menu hint.
    static inline int DummyStats = 0;

    // The last one created; null once its scene is gone.
    static inline Ref<GameStat> instance;

    static void describe(TypeBuilder<GameStat>& t);

    void awake() override;
    void start() override;
    void update() override;

    // Entry points.
    void CompleteFun();
    void FailFun();
    void FailFun1();
    void FailFun2();
    void FailFun2_new();
    void FailFun3();
    void FailFun4();
    void FailFun5();
    void fail_quick_responce_fun();

    // Display steps: MyFun after a success, MyFun2 … MyFun7 after the failure entries.
    void MyFun();
    void MyFun2() { show_failure(2); }
    void MyFun3() { show_failure(3); }
    void MyFun4() { show_failure(4); }
    void MyFun5() { show_failure(5); }
    void MyFun6() { show_failure(6); }
    void MyFun7() { show_failure(7); }
    void rate_prompt_check();
    void show_skip_panel();

    // Buttons.
    void PauseFun();
    void ResumeFun();
    void RestartFun();
    void NextButton();
    void double_rewrd_ad_function();
    void AddCoinsToReward();
    void close_skip_level_panel();
    void skip_level_by_reward_fun();
    void skip_bullet_effect_fun();
    void open_promo_ban_links();

    // Called back by the advertising layer after a rewarded video watched to the end.
    void AddCoinsToReward_complete_panel();
    void skip_level_reward_return();
    // 0.2 s after the doubled reward is collected.
    void leave_after_reward();

    // What a broken rule reads where the mode's mission has no reason of its own.
    static constexpr std::string_view innocent_reason = "You Killed an innocent.";

    // The headline of a success by the campaign key, from the mission table; none where the
    // mission has none (the scene's stands).
    static std::optional<std::string> success_headline(int level_num);
    // The reason line of display step 2 … 7 in the current mode; none where the line stays.
    std::optional<std::string> failure_reason(int display_step) const;
    // The skip offer's conditions for the current mode and the failed mission.
    static bool skip_offered();

    enum class Result { None, Success, Failure };
    Result result() const { return result_; }

private:
    void set_sorting(int order);
    void send_completion_event();
    bool enter_failure(const char* display_step, float delay);
    void show_failure(int display_step);
    void pick_promo(const Ref<SceneObject>& slot);
    void advance_completion();

    Result result_ = Result::None;
    bool reward_collected_ = false;
};

} // namespace veltrane
