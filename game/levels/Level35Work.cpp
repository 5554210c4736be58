/*
 * Stages how four armed characters react to losses, by two separate routes. After a short arming
 * delay update watches the enemy count and sets off one-shot panic when it reads 3, and a general
 * run when it reads 1 if flag1 is set. DoAnimation, called from outside, leads to open_fire, which
 * works out who is gone and makes the others turn, shoot and swap guns, then may schedule
 * green_runs. DieHostages is a cue of its own that can also fail the mission.
 */
#include "game/levels/Level35Work.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_initial_work.h"
#include "game/outcome/GameStat.h"

#include <string_view>

namespace veltrane {

namespace {

// Gone once removed, and already once down: the fallen neither shoot nor run.
bool gone(const Ref<SceneObject>& o) {
    // The null test has to come first, since the other two dereference the reference.
    return !o || !o->active_in_hierarchy() || !mission_initial_work::is_alive(*o);
}

// Turns the shooter about the vertical axis towards the tagged marker. With the shooter at height
// 2 and the marker at height 12, the point looked at is the marker's position at height 2. If
// either is missing the shooter keeps his direction.
void face(SceneObject* shooter, std::string_view marker_tag) {
    const SceneObject* marker = Runtime::find_with_tag(marker_tag);
    if (!shooter || !marker) return;
    Vec3 at = marker->transform().position();
    at.y = shooter->transform().position().y; // turns, does not lean
    shooter->transform().look_at(at);
}

// Without a counter the result is -1, which matches none of the values compared against here (4, 3
// and 1), so no rule fires.
int count() {
    const EnemyCounter* counter = mission::enemy_counter();
    return counter ? counter->TotalEnemies : -1;
}

} // namespace

void Level35Work::describe(TypeBuilder<Level35Work>& t) {
    using L = Level35Work;
    t.field("TargetGreen", &L::TargetGreen)
        .field("TargetBlack", &L::TargetBlack)
        .field("TargetWhite", &L::TargetWhite)
        .field("TargetOrange", &L::TargetOrange)
        .field("flag", &L::flag)
        .field("flag1", &L::flag1)
        .field("flag_green", &L::flag_green)
        .field("OrangeGun1", &L::OrangeGun1)
        .field("OrangeGun2", &L::OrangeGun2)
        .field("BlackGun1", &L::BlackGun1)
        .field("BlackGun2", &L::BlackGun2)
        .field("WhiteGun1", &L::WhiteGun1)
        .field("WhiteGun2", &L::WhiteGun2)
        .field("Chair1", &L::Chair1)
        .field("Chair2", &L::Chair2)
        .field("DeadFlag", &L::DeadFlag)
        .field("PlayerHealth", &L::PlayerHealth)
        .field("DecreaseHealth", &L::DecreaseHealth)
        .field("GreenPath", &L::GreenPath)
        .op("SetFlag", &L::SetFlag)
        .op("DoAnimation", &L::DoAnimation)
        .op("DieHostages", &L::DieHostages)
        .op("open_fire", &L::open_fire)
        .op("green_runs", &L::green_runs);
}

void Level35Work::start() {
    invoke("SetFlag", arm_delay);
}

void Level35Work::SetFlag() {
    flag = true;
}

void Level35Work::update() {
    mission_initial_work* level = mission_initial_work::instance.get();
    const int left = count();
    // An exact match: a count of 4 or 2 leaves the flag set and the rule waiting.
    if (flag && left == 3) {
        flag = false;
        if (level) level->panic_fun_only_enemy();
        // He leaves the sitting pose before run_fun is called; flag_green keeps this to a single
        // time.
        if (TargetGreen && flag_green) {
            flag_green = false;
            staging::set_bool(TargetGreen, "Chair Sitting", false);
            if (auto* ai = TargetGreen->get_component<Behaviour_AI>()) ai->run_fun();
        }
    }
    // Does not wait for arm_delay, because SetFlag sets flag alone.
    if (flag1 && left == 1) {
        flag1 = false;
        if (level) level->run_fun();
    }
}

// Who is gone is judged when open_fire runs, not now, so a man who falls during the delay does not
// shoot.
void Level35Work::DoAnimation() {
    invoke("open_fire", react_delay);
}

// A shooter who is gone returns before anything changes, so his guns stay as they were. Repeating
// the call asks for the same pose and the same guns again, which open_fire relies on when several
// of its cases apply.
void Level35Work::rifle_fire(const Ref<SceneObject>& shooter, const Ref<SceneObject>& down,
                             const Ref<SceneObject>& up) {
    if (gone(shooter)) return;
    face(shooter.get(), "PlayerCube");
    staging::set_bool(shooter, "Firing Rifle", true);
    mission::show(down, false);
    mission::show(up, true);
}

void Level35Work::pistol_fire(const Ref<SceneObject>& shooter, const Ref<SceneObject>& down,
                              const Ref<SceneObject>& up) {
    if (gone(shooter)) return;
    face(shooter.get(), "PlayerCube2");
    staging::set_bool(shooter, "Shoot", true);
    mission::show(down, false);
    mission::show(up, true);
}

void Level35Work::swap_chairs() {
    mission::show(Chair1, false);
    mission::show(Chair2, true);
}

// The four cases are not exclusive. With Black and White both gone, the second and third blocks
// both run: Orange is told to fire twice, to the same effect, and the calls for the two fallen men
// return at once. With nobody gone nothing happens.
void Level35Work::open_fire() {
    const auto nervous = [this] {
        if (!gone(TargetGreen)) staging::set_bool(TargetGreen, "Nervous", true);
    };
    // Collected across the cases so that green_runs is scheduled once, even when two or three of
    // the others are gone.
    bool green_may_run = false;
    if (gone(TargetGreen)) {
        rifle_fire(TargetBlack, BlackGun1, BlackGun2);
        rifle_fire(TargetOrange, OrangeGun1, OrangeGun2);
        pistol_fire(TargetWhite, WhiteGun1, WhiteGun2);
        swap_chairs();
    }
    if (gone(TargetBlack)) {
        rifle_fire(TargetOrange, OrangeGun1, OrangeGun2);
        pistol_fire(TargetWhite, WhiteGun1, WhiteGun2);
        nervous();
        green_may_run = true;
    }
    if (gone(TargetWhite)) {
        rifle_fire(TargetBlack, BlackGun1, BlackGun2);
        rifle_fire(TargetOrange, OrangeGun1, OrangeGun2);
        nervous();
        green_may_run = true;
    }
    if (gone(TargetOrange)) {
        rifle_fire(TargetBlack, BlackGun1, BlackGun2);
        pistol_fire(TargetWhite, WhiteGun1, WhiteGun2);
        nervous();
        green_may_run = true;
    }
    // This can be reached with Green gone as well, for example when he and Black have both fallen;
    // green_runs then does nothing.
    if (green_may_run) {
        swap_chairs();
        invoke("green_runs", green_run_delay);
    }
}

// Checked again because Green may have fallen during the 3 s since open_fire.
void Level35Work::green_runs() {
    if (gone(TargetGreen)) return;
    staging::set_bool(TargetGreen, "Run", true);
    mission::show(GreenPath, true);
}

void Level35Work::DieHostages() {
    // At 4 the mission is failed; at any other count the staging below still plays, without the
    // failure.
    if (count() == 4)
        if (GameStat* stat = mission::game_stat()) stat->FailFun4();
    // Found by name, so only while the hostages are shown.
    SceneObject* hostages = Runtime::find("Characters");
    if (!hostages) return;
    // The hostages are picked by position, children 0 and 6, so reordering the children of that
    // object changes who is affected.
    if (SceneObject* first = hostages->child(0)) {
        staging::set_bool(first, "Die", true);
        if (auto* sound = first->get_component<AudioSource>()) sound->set_enabled(false);
    }
    if (SceneObject* seventh = hostages->child(6)) {
        // Hidden and shown again, so whatever it plays starts over.
        seventh->set_active(false);
        seventh->set_active(true);
    }
}

VELTRANE_REGISTER(Level35Work)

} // namespace veltrane
