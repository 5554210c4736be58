/*
 * Starts three patrolling enemies and a sneaking agent, then turns the first loss of an enemy into
 * a steady drain on the agent. `update` watches the enemy references and starts `wound_agent`
 * once; that routine lowers `hp` in the agent's `DamageRecord`, and `note_death` latches
 * `DeadFlag` from the same record.
 */
#include "game/levels/Level51Work.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/characters/DamageRecord.h"
#include "game/levels/LevelStaging.h"

namespace veltrane {

namespace {
DamageRecord* record_of(const Ref<SceneObject>& character) {
    return character ? character->get_component<DamageRecord>() : nullptr;
}
} // namespace

void Level51Work::describe(TypeBuilder<Level51Work>& t) {
    using L = Level51Work;
    t.field("enemy1", &L::enemy1)
        .field("enemy2", &L::enemy2)
        .field("enemy3", &L::enemy3)
        .field("AgentHealth", &L::AgentHealth)
        .field("Flag1", &L::Flag1)
        .field("DeadFlag", &L::DeadFlag)
        .field("bullet_val", &L::bullet_val)
        .field("Projectile", &L::Projectile);
    t.op("AgentSneak", &L::AgentSneak).op("AgentCover", &L::AgentCover);
}

void Level51Work::start() {
    for (const Ref<SceneObject>* enemy : {&enemy1, &enemy2, &enemy3})
        if (Behaviour_AI* ai = ai_of(*enemy)) ai->walk_fun();
    invoke("AgentSneak", 2);
    invoke("AgentCover", 7);
}

void Level51Work::AgentSneak() {
    if (Behaviour_AI* ai = ai_of(agent)) ai->crouch_sneak_fun();
}
void Level51Work::AgentCover() {
    if (Behaviour_AI* ai = ai_of(agent)) ai->cover_idle_180_fun();
}

void Level51Work::update() {
    // One empty reference is enough; clearing `Flag1` keeps a second wounding routine from
    // starting.
    if (Flag1 && (!enemy1 || !enemy2 || !enemy3)) {
        Flag1 = false;
        for (const Ref<SceneObject>* enemy : {&enemy1, &enemy2, &enemy3})
            if (Behaviour_AI* ai = ai_of(*enemy)) ai->move_to_cover_point_fun();
        start_routine("wound_agent", wound_agent());
    }
    note_death();
}

void Level51Work::note_death() {
    // Once a decisive shot has been fired, a later death is no longer noted.
    if (const DamageRecord* record = record_of(agent);
        record && record->hp <= 0 && staging::no_decisive_shot())
        DeadFlag = true;
}

Routine Level51Work::wound_agent() {
    co_await wait_seconds(3);
    // The record is looked up afresh after each wait, and the loop ends when none is left. An
    // agent with 100 hp would take 20 wounds, the last 31.5 s after the routine starts.
    while (DamageRecord* record = record_of(agent)) {
        record->hp -= wound;
        // The record may take the commando away before the next frame looks.
        note_death();
        co_await wait_seconds(wound_period);
    }
}

VELTRANE_REGISTER(Level51Work)

} // namespace veltrane
