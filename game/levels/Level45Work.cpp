/*
 * Stages a timed killing that a decisive shot can forestall. `start` schedules `KillVictim` after
 * `Time` seconds; if the kill is still due, both men are halted, their animations are switched to
 * firing and dying, and `FailLate` follows 2 s later to fail the mission.
 */
#include "game/levels/Level45Work.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/characters/ReturnFire.h"
#include "game/levels/Level18Script.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

void Level45Work::describe(TypeBuilder<Level45Work>& t) {
    using L = Level45Work;
    t.field("RealTarget", &L::RealTarget)
        .field("civilian_to_die", &L::civilian_to_die)
        .field("Time", &L::Time);
    t.op("KillVictim", &L::KillVictim).op("FailLate", &L::FailLate);
}

void Level45Work::start() {
    invoke("KillVictim", Time);
}

namespace {
void halt(const Ref<SceneObject>& character) {
    staging::set_bool(character, "Run", false);
    if (character)
        if (auto* ai = character->get_component<Behaviour_AI>()) ai->halt_position_only();
}
} // namespace

void Level45Work::KillVictim() {
    if (!staged_kill_due(RealTarget)) return;
    if (GameStat* stat = GameStat::instance.get()) stat->fail_quick_responce_fun();
    // An unset victim skips the turn, yet the rifleman still fires and the failure still follows.
    if (civilian_to_die) ReturnFire::face(*RealTarget, civilian_to_die->transform().position());
    halt(RealTarget);
    staging::set_bool(RealTarget, "Fire", true);
    halt(civilian_to_die);
    staging::set_bool(civilian_to_die, "Death", true);
    invoke("FailLate", 2);
}

void Level45Work::FailLate() {
    // Checked again because a decisive shot may land during the 2 s wait.
    if (!staging::no_decisive_shot()) return;
    if (GameStat* stat = mission::game_stat()) stat->FailFun2();
}

VELTRANE_REGISTER(Level45Work)

} // namespace veltrane
