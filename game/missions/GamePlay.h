#pragma once
// The timed elimination mode: level `Level` (1 to 50) opens one of five areas and switches on
// as many of its ten patrol enemies as the level's place in its group of ten; every one of them
// must fall before the countdown runs out. The furthest open level is `MissionCheck`. Every
// reference may be empty: a missing object leaves its one step undone.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Text;

class GamePlay : public Behaviour {
    VELTRANE_COMPONENT(GamePlay, Behaviour)
public:
    static constexpr int area_count = 5;
    static constexpr int enemies_per_area = 10;
    static constexpr int last_level = area_count * enemies_per_area;
    // The mode's scene in the build list.
    static constexpr int scene_index = 4;
    static constexpr const char* scene_name = "MyLevelsTimed";
    // How long the instructions stay up at the start.
    static constexpr float instruction_seconds = 3;

    Ref<SceneObject> InstructionPanel, CanvasPlayPanel, PlayPanel, LevelCompletePanel,
        GameOverPanel, NextBtn;
    Ref<SceneObject> Player;
    Ref<Text> EnemySoldiersLeftText, TimerText, GameOverText, InstructionText;
    std::vector<Ref<SceneObject>> Mission; // the five areas
    std::vector<Ref<SceneObject>> Enemy;   // ten per area: area g owns 10g .. 10g + 9
    int TotalEnemies = 0, CurrentEnemies = 0;
    int LevelTime = 20; // seconds
    float PlayerHealth = 100;
    int LevelCheck = 0;
    int EOn = 0, EOf1 = 0, EOf2 = 0, EOf3 = 0, EOf4 = 0;

    static void describe(TypeBuilder<GamePlay>& t);

    void awake() override;
    void start() override;

    void enemyLeft();
    void Handledamege(float currenthealth);
    void OnLevelComplete();
    void OnGameOver();
    // Buttons of the completion panel: the next level, in the same scene.
    void NextLevel();
    void HideInstructions();

    // The area of a level: 1-10 -> 0, 11-20 -> 1, ..., above 40 -> 4; -1 below 1.
    static int area_of(int level);
    // Active characters tagged `Enemy` (their tagged parts not counted again).
    static int active_enemy_count();
    // "LEVEL 23: eliminate all 3 enemies in 60 seconds"
    static std::string instruction_text(int level, int enemies, int seconds);
    // "3 / 10": alive first.
    static std::string counter_text(int alive, int total);

    static constexpr const char* time_up_text = "TIME IS UP";
    static constexpr const char* dead_text = "YOU ARE DEAD";

    bool finished() const { return finished_; }

private:
    Routine countdown();
    Routine show_completion();
    void refresh_counter();
    void game_over(const char* reason);
    // The first result wins; the rifle goes down with it.
    bool finish();

    bool finished_ = false;
};

} // namespace veltrane
