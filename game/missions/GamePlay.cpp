/*
 * Runs one round of the timed mode. The stored level decides in start() which area and enemies are
 * switched on, and then the countdown begins. Kills arrive through enemyLeft and damage through
 * Handledamege; these two and the countdown all end in finish(), which lets just the first result
 * through. A win waits a second before its panel, a loss shows its panel at once, and both set the
 * time scale to 0, which start and NextLevel put back to 1.
 */
#include "game/missions/GamePlay.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"

#include <algorithm>

namespace veltrane {

void GamePlay::describe(TypeBuilder<GamePlay>& t) {
    t.field("InstructionPanel", &GamePlay::InstructionPanel)
        .field("CanvasPlayPanel", &GamePlay::CanvasPlayPanel)
        .field("PlayPanel", &GamePlay::PlayPanel)
        .field("LevelCompletePanel", &GamePlay::LevelCompletePanel)
        .field("GameOverPanel", &GamePlay::GameOverPanel)
        .field("NextBtn", &GamePlay::NextBtn)
        .field("Player", &GamePlay::Player)
        .field("EnemySoldiersLeftText", &GamePlay::EnemySoldiersLeftText)
        .field("TimerText", &GamePlay::TimerText)
        .field("GameOverText", &GamePlay::GameOverText)
        .field("InstructionText", &GamePlay::InstructionText)
        .field("Mission", &GamePlay::Mission)
        .field("Enemy", &GamePlay::Enemy)
        .field("TotalEnemies", &GamePlay::TotalEnemies)
        .field("CurrentEnemies", &GamePlay::CurrentEnemies)
        .field("LevelTime", &GamePlay::LevelTime)
        .field("PlayerHealth", &GamePlay::PlayerHealth)
        .field("LevelCheck", &GamePlay::LevelCheck)
        .field("EOn", &GamePlay::EOn)
        .field("EOf1", &GamePlay::EOf1)
        .field("EOf2", &GamePlay::EOf2)
        .field("EOf3", &GamePlay::EOf3)
        .field("EOf4", &GamePlay::EOf4);
    // start() schedules HideInstructions by this string, so the two spellings must stay the same.
    t.op("enemyLeft", &GamePlay::enemyLeft)
        .op("Handledamege", &GamePlay::Handledamege)
        .op("OnLevelComplete", &GamePlay::OnLevelComplete)
        .op("OnGameOver", &GamePlay::OnGameOver)
        .op("NextLevel", &GamePlay::NextLevel)
        .op("HideInstructions", &GamePlay::HideInstructions);
}

namespace {

void show_at(const std::vector<Ref<SceneObject>>& list, int index, bool shown) {
    if (const Ref<SceneObject>* o = mission::at(list, index)) mission::show(*o, shown);
}

void write(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

bool has_tagged_ancestor(const SceneObject& o, const std::string& tag) {
    // The walk begins at the parent, so an object's own tag does not count against it.
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p->tag == tag) return true;
    return false;
}

} // namespace

int GamePlay::active_enemy_count() {
    // A character's head and other collider parts carry its tag too: count the characters.
    int count = 0;
    // A character with a tagged head and a tagged body is found three times here but counted once.
    for (const SceneObject* o : Runtime::find_all_with_tag("Enemy"))
        if (!has_tagged_ancestor(*o, "Enemy")) ++count;
    return count;
}

int GamePlay::area_of(int level) {
    if (level < 1) return -1;
    // Integer division makes the groups of ten: level 10 gives 9 / 10 = 0, level 11 gives 1, level
    // 45 gives 4. The cap keeps a level above 50 in the last area.
    return std::min((level - 1) / enemies_per_area, area_count - 1);
}

std::string GamePlay::instruction_text(int level, int enemies, int seconds) {
    const std::string who =
        enemies == 1 ? "the enemy" : "all " + std::to_string(enemies) + " enemies";
    return "LEVEL " + std::to_string(std::max(level, 0)) + ": eliminate " + who + " in " +
           std::to_string(seconds) + " seconds";
}

std::string GamePlay::counter_text(int alive, int total) {
    return std::to_string(alive) + " / " + std::to_string(total);
}

void GamePlay::awake() {
    // Opens level 1. While the mark stayed at 0, winning level 1 could not open level 2, because
    // show_completion moves the mark just when it equals the level played.
    if (Prefs::get_int(keys::Level) == 1 && Prefs::get_int(keys::MissionCheck) == 0)
        Prefs::set_int(keys::MissionCheck, 1);
}

void GamePlay::start() {
    Time::time_scale = 1;
    // The mode applies the player's sound setting as a mission does.
    AudioListener::volume = std::clamp(Prefs::get_float(keys::sound), 0.0f, 1.0f);
    LevelCheck = Prefs::get_int(keys::Level);
    // A stored level outside 1..50 picks nothing, as level 0 does.
    const int level = LevelCheck <= last_level ? LevelCheck : 0;
    const int area = area_of(level);
    if (area >= 0) {
        for (int g = 0; g < area_count; ++g)
            show_at(Mission, g, g == area);
        // The areas that are not played hand their first enemy index to these four in rising
        // order. Level 23 is area 2: EOn becomes 20 and EOf1 to EOf4 become 0, 10, 30 and 40.
        int* others[] = {&EOf1, &EOf2, &EOf3, &EOf4};
        int k = 0;
        for (int g = 0; g < area_count; ++g)
            if (g != area) *others[k++] = g * enemies_per_area;
        EOn = area * enemies_per_area;
    }
    // For level 23 the indices 20, 21 and 22 are below 23 and go on, 23 to 29 go off, and so do
    // the forty of the other areas. Level 0 skips the block above, so the offsets keep their
    // editor values.
    for (int i = 0; i < enemies_per_area; ++i) {
        show_at(Enemy, EOn + i, EOn + i < level);
        for (int off : {EOf1, EOf2, EOf3, EOf4})
            show_at(Enemy, off + i, false);
    }
    // Counted after the switching above, so the total is what really stands in the scene, even
    // where the list has gaps.
    TotalEnemies = CurrentEnemies = active_enemy_count();
    refresh_counter();
    write(InstructionText, instruction_text(level, TotalEnemies, LevelTime));
    mission::show(InstructionPanel, true);
    invoke("HideInstructions", instruction_seconds);
    start_routine("countdown", countdown());
}

Routine GamePlay::countdown() {
    while (LevelTime > 0) {
        co_await wait_seconds(1);
        // The text is written before the step down: from 20 it reads 20 after one second and 1
        // after twenty, and the game over follows in that same step.
        write(TimerText, std::to_string(LevelTime));
        --LevelTime;
    }
    OnGameOver();
}

void GamePlay::refresh_counter() {
    write(EnemySoldiersLeftText, counter_text(CurrentEnemies, TotalEnemies));
}

void GamePlay::HideInstructions() {
    mission::show(InstructionPanel, false);
}

void GamePlay::enemyLeft() {
    if (finished_) return;
    // The floor at 0 covers a report that comes in when no enemy was counted.
    CurrentEnemies = std::max(CurrentEnemies - 1, 0);
    refresh_counter();
    if (CurrentEnemies == 0) OnLevelComplete();
}

// True for the first caller alone; the others leave on false, so a win and a loss cannot both
// show. Stopping the countdown also freezes the timer text.
bool GamePlay::finish() {
    if (finished_) return false;
    finished_ = true;
    stop_routine("countdown");
    Gun::Active = false;
    return true;
}

void GamePlay::OnLevelComplete() {
    if (!finish()) return;
    start_routine("show_completion", show_completion());
}

Routine GamePlay::show_completion() {
    co_await wait_seconds(1);
    mission::show(CanvasPlayPanel, false);
    mission::show(PlayPanel, false);
    mission::show(InstructionPanel, false);
    const int level = Prefs::get_int(keys::Level);
    // Winning the furthest open level opens the next: with the mark at 7, level 7 moves it to 8,
    // while a replay of level 3 leaves it at 7. Level 50 has no successor, so its button goes
    // instead.
    if (level == last_level)
        mission::show(NextBtn, false);
    else if (Prefs::get_int(keys::MissionCheck) == level)
        Prefs::set_int(keys::MissionCheck, mission::saturating_add(level, 1));
    mission::show(LevelCompletePanel, true);
    Time::time_scale = 0;
}

void GamePlay::OnGameOver() {
    game_over(time_up_text);
}

void GamePlay::game_over(const char* reason) {
    if (!finish()) return;
    write(GameOverText, reason);
    mission::show(CanvasPlayPanel, false);
    mission::show(PlayPanel, false);
    mission::show(InstructionPanel, false);
    mission::show(GameOverPanel, true);
    Time::time_scale = 0;
}

void GamePlay::Handledamege(float currenthealth) {
    PlayerHealth = currenthealth;
    // Damage after the result still updates PlayerHealth but has no further effect.
    if (currenthealth > 0 || finished_) return;
    game_over(dead_text);
    // Unlike the count, this visits tagged parts too, and calls by name on whichever components
    // are enabled.
    for (SceneObject* o : Runtime::find_all_with_tag("Enemy"))
        for (const auto& c : o->components())
            if (c->enabled()) Runtime::call(*c, "PlayerDied");
}

void GamePlay::NextLevel() {
    const int level = Prefs::get_int(keys::Level);
    // Only an open level follows; the last one has no next.
    if (level < 1 || level >= last_level || level + 1 > Prefs::get_int(keys::MissionCheck)) return;
    // Stored before the reload, because the new scene's start() picks its enemies from this key.
    Prefs::set_int(keys::Level, level + 1);
    Time::time_scale = 1;
    if (const Scene* scene = Runtime::active_scene()) Runtime::load_scene(scene->name());
}

VELTRANE_REGISTER(GamePlay)

} // namespace veltrane
