#pragma once
// The success panel's score: when the panel first shows, it works out the mission's coin
// reward (mission reward by the campaign key, plus the body-shot and head-shot points), pays it
// at once and reveals the four reward lines one after another before the Next and Restart
// buttons come up.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class Text;
class Button;

class CompleteMissionAnimatedScore : public Behaviour {
    VELTRANE_COMPONENT(CompleteMissionAnimatedScore, Behaviour)
public:
    // Each line sits in its own row object (its parent), hidden until revealed.
    Ref<Text> MissionRewardText, EnemiesKilledReward, HeadshotText, TotalText;
    int Reward1 = 0; // mission
    int Reward2 = 0; // body shots
    int Reward3 = 0; // head shots
    int TotalReward = 0;
    std::vector<int> LevelRewards; // by campaign index
    Ref<SceneObject> double_reward_text1, double_reward_text2;
    Ref<Button> NextButton, RestartButton;
    Ref<SceneObject> Glow;
    int doubled_reward_counter = 0;

    static inline Ref<CompleteMissionAnimatedScore> instance;

    static void describe(TypeBuilder<CompleteMissionAnimatedScore>& t);

    void start() override;

    // The reward of the mission just won, from the stored points (negative points count 0).
    void compute_reward();

    void Animation1();
    void Animation2();
    void Animation3();
    void Animation4();
    void Animation5();

private:
    static void reveal_row(const Ref<Text>& line);
    static void reveal(const Ref<Button>& button);
};

} // namespace veltrane
