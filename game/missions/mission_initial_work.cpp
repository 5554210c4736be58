/*
 * Turns one mission-wide order into calls on the Behaviour_AI controllers of single characters.
 * The order methods walk one of the level's object lists, skip absent entries and filter by the
 * controller's flags, by is_alive, or both. The briefing freeze works on the objects themselves
 * instead: initial_behaviours switches their components off and initial_behaviours_redo switches
 * them back on. Markers are taken from `humans` again each time they are shown, and target
 * tracking is started and stopped apart from that.
 */
#include "game/missions/mission_initial_work.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Prefs.h"
#include "engine/services/TargetIndicators.h"
#include "game/characters/Behaviour_AI.h"
#include "game/characters/DamageRecord.h"
#include "game/characters/RotateTyre.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"

namespace veltrane {

// The strings are the registered names, separate from the C++ identifiers: renaming a member does
// not change its registered name, and editing a string changes what a lookup by name must use.
void mission_initial_work::describe(TypeBuilder<mission_initial_work>& t) {
    using M = mission_initial_work;
    t.field("headshot", &M::headshot)
        .field("head_shot_range", &M::head_shot_range)
        .field("running_killing", &M::running_killing)
        .field("running_killing_number", &M::running_killing_number)
        .field("bullet_check", &M::bullet_check)
        .field("bullets_check_number", &M::bullets_check_number)
        .field("head_shot_char_specfic", &M::head_shot_char_specfic)
        .field("head_shot_char_name", &M::head_shot_char_name)
        .field("score_based_level_check", &M::score_based_level_check)
        .field("score_required_val", &M::score_required_val)
        .field("show_bullet_lost_img", &M::show_bullet_lost_img)
        .field("special_ending_bool", &M::special_ending_bool)
        .field("disable_enable_bool", &M::disable_enable_bool)
        .field("objects_of_levels", &M::objects_of_levels)
        .field("humans", &M::humans)
        .field("tyrelvl17_1", &M::tyrelvl17_1)
        .field("tyrelvl17_2", &M::tyrelvl17_2)
        .field("indicator_bool", &M::indicator_bool)
        .field("indicator", &M::indicator)
        .field("head_shot_indicators", &M::head_shot_indicators)
        .field("agent_indicators", &M::agent_indicators)
        .field("level_ON", &M::level_ON)
        .field("pasive_enemy", &M::pasive_enemy)
        .field("enemy", &M::enemy)
        .field("all_humans", &M::all_humans)
        .field("enemy_vehicle", &M::enemy_vehicle)
        .field("show_headshot_indicator_check", &M::show_headshot_indicator_check)
        .field("show_agent_indicator_check", &M::show_agent_indicator_check);
    t.op("initial_behaviours", &M::initial_behaviours)
        .op("initial_behaviours_redo", &M::initial_behaviours_redo)
        .op("run_fun", &M::run_fun)
        .op("panic_fun", &M::panic_fun)
        .op("panic_fun_only_enemy", &M::panic_fun_only_enemy)
        .op("shoot_at_player_fun", &M::shoot_at_player_fun)
        .op("shoot_at_player_fun_2", &M::shoot_at_player_fun_2)
        .op("passive_enemy_death_fun", &M::passive_enemy_death_fun)
        .op("goback_fun", &M::goback_fun)
        .op("halt_car_fun", &M::halt_car_fun)
        .op("halt_not_car_fun", &M::halt_not_car_fun)
        .op("halt_everyone", &M::halt_everyone)
        .op("wait_for_bullet_hit_fun", &M::wait_for_bullet_hit_fun)
        .op("headshot_indicator_show", &M::headshot_indicator_show)
        .op("headshot_indicator_hide", &M::headshot_indicator_hide)
        .op("agent_indicator_show", &M::agent_indicator_show)
        .op("agent_indicator_hide", &M::agent_indicator_hide)
        .op("indicator_work_fun", &M::indicator_work_fun)
        .op("turn_on_indicator_for_tutorialvl1", &M::turn_on_indicator_for_tutorialvl1)
        .op("turn_off_indicator_for_alllevels", &M::turn_off_indicator_for_alllevels);
}

// head_shot_char_specfic is not tested, so a mission that sets it without `headshot` still counts
// as having no rule here.
bool mission_initial_work::has_completion_rule() const {
    return score_based_level_check || headshot || running_killing || special_ending_bool;
}

// An object without a DamageRecord counts as not alive, which keeps plain props out of the orders
// that test life. With a record but no controller, hp alone decides. With both, either one can
// rule the character dead: hp 50 with `death` set gives false, and so does hp 0 with `death`
// clear.
bool mission_initial_work::is_alive(const SceneObject& character) {
    const auto* record = character.get_component<DamageRecord>();
    if (!record || record->hp <= 0) return false;
    const auto* ai = character.get_component<Behaviour_AI>();
    return !ai || !ai->death;
}

namespace {

// Calls `behaviour` on the controller of every present entry that passes `test`.
template <class Test>
void broadcast(const std::vector<Ref<SceneObject>>& list, Test test,
               void (Behaviour_AI::*behaviour)()) {
    // The list is walked by reference, so a behaviour called from here must not add to or remove
    // from that same list; doing so could invalidate the loop's iterators. An object listed twice
    // gets the call twice.
    for (const Ref<SceneObject>& entry : list) {
        if (!entry) continue;
        auto* ai = entry->get_component<Behaviour_AI>();
        if (ai && test(*entry, *ai)) (ai->*behaviour)();
    }
}

void set_all(const std::vector<Ref<SceneObject>>& list, bool shown) {
    for (const Ref<SceneObject>& o : list)
        mission::show(o, shown);
}

void set_tyre(const Ref<SceneObject>& tyre, bool spinning) {
    if (!tyre) return;
    if (auto* spin = tyre->get_component<RotateTyre>()) spin->set_enabled(spinning);
}

} // namespace

// One flag drives both directions, so whatever a freeze switches off the release switches on, even
// if it was already off before the freeze. The `humans` objects stay active and lose only their
// Animator and NavMeshAgent, whereas `objects_of_levels` are hidden outright.
void mission_initial_work::freeze(bool frozen) {
    set_all(objects_of_levels, !frozen);
    for (const Ref<SceneObject>& human : humans) {
        if (!human) continue;
        if (auto* anim = human->get_component<Animator>()) anim->set_enabled(!frozen);
        if (auto* agent = human->get_component<NavMeshAgent>()) agent->set_enabled(!frozen);
    }
    // The tyres belong to a single mission. campaign_level() also serves as a zero-based list
    // index for the rewards, so 16 is the seventeenth entry; on other values the tyres are left
    // untouched.
    if (mission::campaign_level() == 16) {
        set_tyre(tyrelvl17_1, !frozen);
        set_tyre(tyrelvl17_2, !frozen);
    }
    disable_enable_bool = !frozen;
}

// The indicators are hidden here but initial_behaviours_redo does not bring them back; that takes
// a call to the matching show method.
void mission_initial_work::initial_behaviours() {
    freeze(true);
    headshot_indicator_hide();
    agent_indicator_hide();
}

void mission_initial_work::initial_behaviours_redo() {
    freeze(false);
}

// Both tests must hold: a character with `can_run` set but no damage record is passed over,
// because is_alive is false for it.
void mission_initial_work::run_fun() {
    broadcast(
        all_humans,
        [](const SceneObject& o, const Behaviour_AI& ai) { return ai.can_run && is_alive(o); },
        &Behaviour_AI::run_fun);
}

void mission_initial_work::panic_fun() {
    broadcast(
        all_humans,
        [](const SceneObject& o, const Behaviour_AI& ai) {
            return ai.can_getscared && is_alive(o);
        },
        &Behaviour_AI::panic_fun);
}

// Same test and same reaction as panic_fun, but walking `enemy`, so characters listed only in
// `all_humans` stay calm.
void mission_initial_work::panic_fun_only_enemy() {
    broadcast(
        enemy,
        [](const SceneObject& o, const Behaviour_AI& ai) {
            return ai.can_getscared && is_alive(o);
        },
        &Behaviour_AI::panic_fun);
}

void mission_initial_work::shoot_at_player_fun() {
    broadcast(
        all_humans,
        [](const SceneObject& o, const Behaviour_AI& ai) { return ai.can_shoot && is_alive(o); },
        &Behaviour_AI::shoot_at_player);
}

// Picks the same shooters as shoot_at_player_fun; only the controller method that is started
// differs.
void mission_initial_work::shoot_at_player_fun_2() {
    broadcast(
        all_humans,
        [](const SceneObject& o, const Behaviour_AI& ai) { return ai.can_shoot && is_alive(o); },
        &Behaviour_AI::shoot_at_player_fun2);
}

// Written as its own loop because broadcast can call just one method, while here each living entry
// takes one of two deaths according to its `can_die_with_passive`.
void mission_initial_work::passive_enemy_death_fun() {
    for (const Ref<SceneObject>& entry : pasive_enemy) {
        if (!entry || !is_alive(*entry)) continue;
        auto* ai = entry->get_component<Behaviour_AI>();
        if (!ai) continue;
        if (ai->can_die_with_passive)
            ai->death_target_with_passive_fun();
        else
            ai->passive_enemy_death_fun();
    }
}

void mission_initial_work::goback_fun() {
    broadcast(
        enemy,
        [](const SceneObject& o, const Behaviour_AI& ai) { return is_alive(o) && ai.can_go_back; },
        &Behaviour_AI::goback_fun);
}

// is_alive is left out on purpose of the filter: it is false for an object without a damage
// record, so a vehicle lacking one would never be halted.
void mission_initial_work::halt_car_fun() {
    broadcast(
        enemy_vehicle, [](const SceneObject&, const Behaviour_AI& ai) { return ai.it_is_vehicle; },
        &Behaviour_AI::halt_car);
}

void mission_initial_work::halt_not_car_fun() {
    broadcast(
        enemy_vehicle, [](const SceneObject&, const Behaviour_AI& ai) { return ai.it_is_vehicle; },
        &Behaviour_AI::halt_not_car);
}

void mission_initial_work::halt_everyone() {
    for (const Ref<SceneObject>& entry : all_humans) {
        if (!entry) continue;
        // The record decides the branch. A dead character has one, so it gets neither the halt nor
        // the speed change. An entry without a record has its agent's speed set to 0, and the old
        // speed is not kept here for a later restart.
        if (entry->get_component<DamageRecord>()) {
            auto* ai = entry->get_component<Behaviour_AI>();
            if (ai && is_alive(*entry)) ai->halt_every_one();
        } else if (auto* agent = entry->get_component<NavMeshAgent>())
            agent->speed = 0; // props and vehicles: at once
    }
}

void mission_initial_work::wait_for_bullet_hit_fun() {
    for (const Ref<SceneObject>& entry : all_humans) {
        if (!entry) continue;
        auto* ai = entry->get_component<Behaviour_AI>();
        if (!ai) continue;
        // Characters need a record and life to be told to wait; the vehicle test below stands
        // apart from this one, since is_alive would reject a vehicle without a record.
        if (entry->get_component<DamageRecord>() && is_alive(*entry)) ai->wait_for_bullet_fun();
        // Vehicles freeze even without a record.
        if (ai->it_is_vehicle) ai->wait_for_bullet_fun();
    }
}

// With the check flag off, show and hide both do nothing, so the markers keep the state the scene
// gave them.
void mission_initial_work::headshot_indicator_show() {
    if (show_headshot_indicator_check) set_all(head_shot_indicators, true);
}
void mission_initial_work::headshot_indicator_hide() {
    if (show_headshot_indicator_check) set_all(head_shot_indicators, false);
}
void mission_initial_work::agent_indicator_show() {
    if (show_agent_indicator_check) set_all(agent_indicators, true);
}
void mission_initial_work::agent_indicator_hide() {
    if (show_agent_indicator_check) set_all(agent_indicators, false);
}

// Slot i takes the first child of human i, and an absent human clears its slot. The list is never
// resized: with 5 humans and 3 slots, only the first 3 humans get a marker.
void mission_initial_work::fill_indicators() {
    // A list longer than `humans` keeps its extra entries as they are.
    for (size_t i = 0; i < indicator.size() && i < humans.size(); ++i)
        indicator[i] = ref(humans[i] ? humans[i]->child(0) : nullptr);
}

void mission_initial_work::indicator_work_fun() {
    if (!indicator_bool) return;
    fill_indicators();
    level_ON = mission::level_index();
    // Level 0 with the tutorial key still 0 is the one case where the markers are not switched on.
    // They are registered and tracked all the same, so turn_on_indicator_for_tutorialvl1 only has
    // to show them later.
    if (level_ON != 0 || Prefs::get_int(keys::Tutorial_lvl1) != 0) set_all(indicator, true);
    for (const Ref<SceneObject>& marker : indicator)
        if (marker) TargetIndicators::add_target(marker.get());
    // Tracking begins after the loop, once every present marker has been added.
    TargetIndicators::begin_tracking();
}

void mission_initial_work::turn_on_indicator_for_tutorialvl1() {
    if (!indicator_bool) return;
    fill_indicators();
    set_all(indicator, true);
}

// Stops the tracking only; the marker objects keep their active state.
void mission_initial_work::turn_off_indicator_for_alllevels() {
    if (indicator_bool) TargetIndicators::stop_tracking();
}

VELTRANE_REGISTER(mission_initial_work)

} // namespace veltrane
