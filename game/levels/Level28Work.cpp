/*
 * Runs the policeman's timed death, the siren and the gunmen's fire at the player. The death takes
 * two steps: PoliceManDeath only empties the policeman's hp, and update sees the empty record and
 * reports the failure once. DoAnimation starts a separate chain that ends in two shooting routines
 * drawing on the same PlayerHealth.
 */
#include "game/levels/Level28Work.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/DamageRecord.h"
#include "game/levels/LevelStaging.h"
#include "game/levels/SirenSteps.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

void Level28Work::describe(TypeBuilder<Level28Work>& t) {
    using L = Level28Work;
    t.field("White", &L::White)
        .field("Black", &L::Black)
        .field("PlayerHealth", &L::PlayerHealth)
        .field("DeadFlag", &L::DeadFlag)
        .field("PlayerCube", &L::PlayerCube)
        .field("Policeman", &L::Policeman)
        .field("PoliceManDeadTime", &L::PoliceManDeadTime)
        .field("police_siren_sound", &L::police_siren_sound)
        .field("flag", &L::flag);
    t.op("DoAnimation", &L::DoAnimation)
        .op("stop_siren", &L::stop_siren)
        .op("PoliceManDeath", &L::PoliceManDeath)
        .op("GunmenFire", &L::GunmenFire);
}

void Level28Work::awake() {
    instance = ref(this);
    ReturnFire::awake();
}

void Level28Work::start() {
    siren::play(police_siren_sound);
    invoke("PoliceManDeath", PoliceManDeadTime);
}

namespace {
DamageRecord* record_of(const Ref<SceneObject>& character) {
    return character ? character->get_component_in_children<DamageRecord>(true) : nullptr;
}
} // namespace

void Level28Work::PoliceManDeath() {
    // Checked once when the timer runs out; if the mission is decided or the player's health is
    // gone, the policeman is left alone.
    if (!staging::no_decisive_shot() || PlayerHealth <= 0) return;
    if (DamageRecord* record = record_of(Policeman)) record->hp = 0;
}

void Level28Work::update() {
    // Looks at hp alone, so a death from another cause is reported in the same way. With no
    // policeman or no record, nothing is reported.
    if (const DamageRecord* record = record_of(Policeman); record && record->hp <= 0 && DeadFlag) {
        DeadFlag = false;
        if (GameStat* stat = mission::game_stat()) stat->FailFun3();
    }
    siren::stop_when_decided(police_siren_sound, flag);
}

void Level28Work::stop_siren() {
    siren::stop(police_siren_sound);
}

void Level28Work::DoAnimation() {
    // Loops over pointers to the fields, which lets GunmenFire tell the two men apart by address.
    for (const Ref<SceneObject>* gunman : {&White, &Black}) {
        staging::set_bool(*gunman, "Firing Rifle", false);
        staging::set_bool(*gunman, "Nervous", true);
    }
    invoke("GunmenFire", 2);
}

void Level28Work::GunmenFire() {
    for (const Ref<SceneObject>* gunman : {&White, &Black}) {
        if (!*gunman) continue;
        staging::set_bool(*gunman, "Nervous", false);
        // Each man gets his own routine name, and both routines take a pointer to this component's
        // PlayerHealth. If each shot costs shot_damage, 100 health lasts 20 shots, or about 5 s
        // with two men firing every 0.5 s.
        start_routine(
            gunman == &White ? "white_fire" : "black_fire",
            timed_shots(*gunman, PlayerCube, {}, &PlayerHealth, shot_damage, shot_period));
    }
}

VELTRANE_REGISTER(Level28Work)

} // namespace veltrane
