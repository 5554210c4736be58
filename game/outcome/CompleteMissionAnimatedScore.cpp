/*
 * Works out the mission's payout, credits it to the player's coins and then reveals the result
 * screen row by row. Everything that matters to the balance happens in start; the Animation steps
 * only show objects, each scheduling the next by its registered name. The buttons come last, about
 * 2.5 s after start (0.75 + 0.5 + 0.5 + 0.5 + 0.25).
 */
#include "game/outcome/CompleteMissionAnimatedScore.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"

#include <string>

namespace veltrane {

// The Animation names must match the strings passed to invoke below, or the chain of reveals
// breaks at that step.
void CompleteMissionAnimatedScore::describe(TypeBuilder<CompleteMissionAnimatedScore>& t) {
    using C = CompleteMissionAnimatedScore;
    t.field("MissionRewardText", &C::MissionRewardText)
        .field("EnemiesKilledReward", &C::EnemiesKilledReward)
        .field("HeadshotText", &C::HeadshotText)
        .field("TotalText", &C::TotalText)
        .field("NextButton", &C::NextButton)
        .field("RestartButton", &C::RestartButton)
        .field("Reward1", &C::Reward1)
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
    // Both scores are read once, so they must be final before start runs.
    Reward2 = Prefs::get_int(keys::body_shot_score);
    Reward3 = Prefs::get_int(keys::head_shot_score);
    // For rewards of 500, 120 and 80 the total is 700 and the doubled figure 1400. saturating_add
    // replaces a plain +, whose overflow on int is undefined.
    TotalReward = mission::saturating_add(mission::saturating_add(Reward1, Reward2), Reward3);
    doubled_reward_counter = mission::saturating_add(TotalReward, TotalReward);
}

void CompleteMissionAnimatedScore::start() {
    instance = ref(this);
    compute_reward();
    auto write = [](const Ref<Text>& line, int amount) {
        if (line) line->text = std::to_string(amount);
    };
    write(MissionRewardText, Reward1);
    write(EnemiesKilledReward, Reward2);
    write(HeadshotText, Reward3);
    write(TotalText, TotalReward);
    for (const Ref<SceneObject>& doubled : {double_reward_text1, double_reward_text2})
        if (doubled)
            if (auto* text = doubled->get_component<Text>())
                text->text = std::to_string(doubled_reward_counter);
    // Credits the single total, not the doubled figure, which is only displayed here. Paying
    // before the first reveal means the payout does not depend on the animation finishing.
    Prefs::set_int(keys::coins, mission::saturating_add(Prefs::get_int(keys::coins), TotalReward));
    reveal_row(MissionRewardText);
    invoke("Animation1", 0.75f);
}

// Activates the parent of the text, not the text's own object; a text without a parent is left as
// it is.
void CompleteMissionAnimatedScore::reveal_row(const Ref<Text>& line) {
    if (!line) return;
    if (SceneObject* row = line->object().parent()) row->set_active(true);
}

void CompleteMissionAnimatedScore::reveal(const Ref<Button>& button) {
    if (!button) return;
    button->interactable = true;
    button->object().set_active(true);
}

void CompleteMissionAnimatedScore::Animation1() {
    reveal_row(EnemiesKilledReward);
    invoke("Animation2", 0.5f);
}

void CompleteMissionAnimatedScore::Animation2() {
    reveal_row(HeadshotText);
    invoke("Animation3", 0.5f);
}

void CompleteMissionAnimatedScore::Animation3() {
    reveal_row(TotalText);
    invoke("Animation4", 0.5f);
}
// Shows nothing itself: it is a short pause between the total and the buttons.
void CompleteMissionAnimatedScore::Animation4() {
    invoke("Animation5", 0.25f);
}

void CompleteMissionAnimatedScore::Animation5() {
    mission::show(Glow, true);
    reveal(NextButton);
    // The key reads 0 only until this branch sets it to 1, so later successes go on to reveal
    // Restart. Nothing here hides that button; the first time it is merely not revealed.
    if (Prefs::get_int(keys::tutorial_level_restart_btn) == 0) {
        Prefs::set_int(keys::tutorial_level_restart_btn,
                       1); // the very first success has no Restart
        return;
    }
    reveal(RestartButton);
}

VELTRANE_REGISTER(CompleteMissionAnimatedScore)

} // namespace veltrane
