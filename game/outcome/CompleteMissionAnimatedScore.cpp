#include "game/outcome/CompleteMissionAnimatedScore.h"

#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"

namespace veltrane {

void CompleteMissionAnimatedScore::describe(TypeBuilder<CompleteMissionAnimatedScore>& t) {
    using C = CompleteMissionAnimatedScore;
    t.field("Reward1", &C::Reward1)
        .field("Reward2", &C::Reward2)
        .field("Reward3", &C::Reward3)
        .field("TotalReward", &C::TotalReward)
        .field("LevelRewards", &C::LevelRewards)
        .field("double_reward_text1", &C::double_reward_text1)
        .field("double_reward_text2", &C::double_reward_text2)
        .field("Glow", &C::Glow)
        .field("doubled_reward_counter", &C::doubled_reward_counter)
        .op("Animation1", &C::Animation1)
        .op("Animation2", &C::Animation2)
        .op("Animation3", &C::Animation3)
        .op("Animation4", &C::Animation4)
        .op("Animation5", &C::Animation5);
}

void CompleteMissionAnimatedScore::compute_reward() {
    // A campaign key past the list leaves the mission reward as the scene set it.
    if (const int* reward = mission::at(LevelRewards, mission::campaign_level())) Reward1 = *reward;
    Reward2 = Prefs::get_int(keys::body_shot_score);
    Reward3 = Prefs::get_int(keys::head_shot_score);
    TotalReward = mission::saturating_add(mission::saturating_add(Reward1, Reward2), Reward3);
    doubled_reward_counter = mission::saturating_add(TotalReward, TotalReward);
}

void CompleteMissionAnimatedScore::start() {
    instance = this;
    compute_reward();
    // The amounts go into the four lines and both doubled-amount texts with interface texts;
    // the mission row shows now and the next rows follow.
    Prefs::set_int(keys::coins, mission::saturating_add(Prefs::get_int(keys::coins), TotalReward));
    invoke("Animation1", 0.75f);
}

// The rows are the text lines' parents; revealing them comes with interface texts.
void CompleteMissionAnimatedScore::Animation1() { invoke("Animation2", 0.5f); }
void CompleteMissionAnimatedScore::Animation2() { invoke("Animation3", 0.5f); }
void CompleteMissionAnimatedScore::Animation3() { invoke("Animation4", 0.5f); }
void CompleteMissionAnimatedScore::Animation4() { invoke("Animation5", 0.25f); }

void CompleteMissionAnimatedScore::Animation5() {
    mission::show(Glow, true);
    // NextButton becomes interactable and visible with the button service.
    if (Prefs::get_int(keys::tutorial_level_restart_btn) == 0) {
        Prefs::set_int(keys::tutorial_level_restart_btn, 1); // the very first success has no Restart
        return;
    }
    // RestartButton becomes interactable and visible with the button service.
}

VELTRANE_REGISTER(CompleteMissionAnimatedScore)

} // namespace veltrane
