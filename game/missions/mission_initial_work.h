#pragma once
// The mission on a level copy's root: its rule fields (what counts as a win) and its groups of
// characters and props, with the operations that act on a whole group at once: freeze and
// release around the briefing, run, panic, shoot at the player, passive deaths, halts, and the
// markers over the characters. The copy being played publishes itself in `instance`.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Behaviour_AI;

class mission_initial_work : public Behaviour {
    VELTRANE_COMPONENT(mission_initial_work, Behaviour)
public:
    // Rule fields, set per level in the editor and never written by the game.
    bool headshot = false;
    int head_shot_range = 0;
    bool running_killing = false;
    int running_killing_number = 0;
    bool bullet_check = false;
    int bullets_check_number = 0;
    bool head_shot_char_specfic = false;
    std::string head_shot_char_name;
    bool score_based_level_check = false;
    int score_required_val = 0;
    bool show_bullet_lost_img = false;
    bool special_ending_bool = false;

    // Groups.
    bool disable_enable_bool = true; // false while the briefing freeze holds
    std::vector<Ref<SceneObject>> objects_of_levels;
    std::vector<Ref<SceneObject>> humans;
    Ref<SceneObject> tyrelvl17_1, tyrelvl17_2;
    bool indicator_bool = false;
    std::vector<Ref<SceneObject>> indicator; // filled from the first child of each of `humans`
    std::vector<Ref<SceneObject>> head_shot_indicators;
    std::vector<Ref<SceneObject>> agent_indicators;
    int level_ON = 0;
    std::vector<Ref<SceneObject>> pasive_enemy;
    std::vector<Ref<SceneObject>> enemy;
    std::vector<Ref<SceneObject>> all_humans;
    std::vector<Ref<SceneObject>> enemy_vehicle;
    bool show_headshot_indicator_check = false;
    bool show_agent_indicator_check = false;

    // Published when the copy is created, so the loader can reach it on return.
    static inline Ref<mission_initial_work> instance;

    static void describe(TypeBuilder<mission_initial_work>& t);

    void awake() override { instance = ref(this); }
    void start() override { instance = ref(this); }

    // A rule that decides the win at the completion check. The shot budget and the miss image
    // act at shot time only, so a mission with just those wins by its count.
    bool has_completion_rule() const;

    void initial_behaviours();
    void initial_behaviours_redo();

    void run_fun();
    void panic_fun();
    void panic_fun_only_enemy();
    void shoot_at_player_fun();
    void shoot_at_player_fun_2();
    void passive_enemy_death_fun();
    void goback_fun();
    void halt_car_fun();
    void halt_not_car_fun();
    void halt_everyone();
    void wait_for_bullet_hit_fun();

    void headshot_indicator_show();
    void headshot_indicator_hide();
    void agent_indicator_show();
    void agent_indicator_hide();
    void indicator_work_fun();
    void turn_on_indicator_for_tutorialvl1();
    // Stops the target-indicator kit's tracking.
    void turn_off_indicator_for_alllevels();

    // A character is alive while its own damage record reads above 0 and its controller has
    // not died (a head shot leaves 200 - 201 = -1, which is dead).
    static bool is_alive(const SceneObject& character);

private:
    void freeze(bool frozen);
    void fill_indicators();
};

} // namespace veltrane
