/*
 * Makes four characters start running at a fixed delay after the level script starts. start
 * schedules run_people, which goes through the four and passes over those that cannot or should
 * not run.
 */
#include "game/levels/Level37Work.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/characters/DamageRecord.h"
#include "game/missions/mission_initial_work.h"

namespace veltrane {

void Level37Work::describe(TypeBuilder<Level37Work>& t) {
    using L = Level37Work;
    t.field("Black", &L::Black)
        .field("WhiteGlasses", &L::WhiteGlasses)
        .field("WhiteShirtShort", &L::WhiteShirtShort)
        .field("Alena", &L::Alena)
        .field("FunkyBoy", &L::FunkyBoy)
        .field("BlackShirtShort", &L::BlackShirtShort)
        .field("WhiteBeared", &L::WhiteBeared)
        .field("FemaleWithCoat", &L::FemaleWithCoat)
        .field("Flag1", &L::Flag1)
        .field("Flag2", &L::Flag2)
        .op("run_people", &L::run_people);
}

void Level37Work::start() {
    invoke("run_people", run_delay);
}

// A missing person and one without a controller are skipped by the same test. The alive check
// applies to those with a DamageRecord; a person without one is taken as able to run. The pass
// happens once, so whoever is skipped here is not sent off later by this class.
void Level37Work::run_people() {
    for (const Ref<SceneObject>* runner :
         {&FunkyBoy, &BlackShirtShort, &WhiteBeared, &FemaleWithCoat}) {
        SceneObject* person = runner->get();
        auto* controller = person ? person->get_component<Behaviour_AI>() : nullptr;
        if (!controller) continue;
        // A fallen runner stays down, and one the bullet camera is flying at holds still for it.
        if (person->get_component<DamageRecord>() && !mission_initial_work::is_alive(*person))
            continue;
        if (controller->wait_for_bullet) continue;
        controller->run_fun();
    }
}

VELTRANE_REGISTER(Level37Work)

} // namespace veltrane
