#pragma once
// A gameplay scene in miniature for the mission, rifle and outcome tests: a fresh progress
// store, every process-wide value at its start, and helpers that build the central script
// object, a level with its rules, and characters with damage records.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefsStore.h"
#include "game/characters/DamageManager.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/LevelAIScript.h"
#include "game/missions/mission_initial_work.h"
#include "game/outcome/GameStat.h"
#include "game/state/ProcessValues.h"
#include "tests/support/RuntimeFixture.h"

#include <memory>
#include <string>

namespace veltrane::test {

class MissionFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        reset_process_values();
        Prefs::use(store.get());
        RuntimeFixture::SetUp();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        reset_process_values();
        Prefs::use(nullptr);
    }

    // "Dorvan Script" with the outcome controller, the target count (set to `targets`) and the
    // level AI, which starts switched off as in the scene.
    void central(int targets) {
        SceneObject* o = Runtime::create_object("Dorvan Script");
        stat = o->add_component<GameStat>();
        counter = o->add_component<EnemyCounter>();
        ai = o->add_component<LevelAIScript>();
        ai->set_enabled(false);
        counter->TotalEnemies = targets;
    }

    mission_initial_work* level() {
        SceneObject* o = Runtime::create_object("Level(Clone)");
        return o->add_component<mission_initial_work>();
    }

    // A character with a damage record and a head child that carries the same tag.
    template <class Record = DamageManager>
    SceneObject* character(const std::string& name, const std::string& tag, int hp = 100) {
        SceneObject* o = Runtime::create_object(name);
        o->tag = tag;
        o->add_component<Record>()->hp = hp;
        SceneObject* head = Runtime::create_object("Head", o);
        head->tag = tag;
        return o;
    }

    static int hp_of(SceneObject* o) { return o->get_component<DamageRecord>()->hp; }

    // Frames until `seconds` of game time have passed.
    void advance(double seconds) {
        const double until = Time::time + seconds;
        while (Time::time + 1e-9 < until)
            frames(1);
    }

    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
    GameStat* stat = nullptr;
    EnemyCounter* counter = nullptr;
    LevelAIScript* ai = nullptr;
};

} // namespace veltrane::test
