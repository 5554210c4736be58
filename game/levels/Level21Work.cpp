/*
 * Works out from three references which plotters are gone and passes the alarm to the others and
 * to the bystanders. It keeps no memory between calls, so each call repeats the whole reaction for
 * whoever is missing at that moment.
 */
#include "game/levels/Level21Work.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/levels/LevelStaging.h"

namespace veltrane {

void Level21Work::describe(TypeBuilder<Level21Work>& t) {
    using L = Level21Work;
    t.field("Fat", &L::Fat)
        .field("Black", &L::Black)
        .field("Blue", &L::Blue)
        .field("Ch1", &L::Ch1)
        .field("Ch2", &L::Ch2)
        .field("PathForFat", &L::PathForFat)
        .field("PathForBlack", &L::PathForBlack)
        .field("PathForBlue", &L::PathForBlue)
        .field("PathFor1Ch", &L::PathFor1Ch)
        .field("flag", &L::flag)
        .field("TimeToFailLevel", &L::TimeToFailLevel)
        .op("DoAnimation", &L::DoAnimation);
}

namespace {

// `Run` on a bystander: through the behaviour controller where there is one, so that the body
// runs along its points as well as its legs.
void run(const Ref<SceneObject>& bystander) {
    if (!bystander) return;
    if (Behaviour_AI* ai = bystander->get_component<Behaviour_AI>()) ai->run_fun();
    staging::set_bool(bystander, "Run", true);
}

} // namespace

void Level21Work::DoAnimation() {
    const Ref<SceneObject>* plotters[] = {&Fat, &Black, &Blue};
    for (size_t gone = 0; gone < 3; ++gone) {
        // An empty reference is what counts as gone, so a plotter never assigned in the scene
        // counts too.
        if (*plotters[gone]) continue;
        // With Fat and Black both gone, the first pass addresses Black and Blue and the second Fat
        // and Blue, so set_bool is also handed empty references.
        for (size_t other = 0; other < 3; ++other)
            if (other != gone) staging::set_bool(*plotters[other], "Nervous", true);
        run(Ch1);
        run(Ch2);
        if (PathFor1Ch) PathFor1Ch->set_active(true);
    }
}

VELTRANE_REGISTER(Level21Work)

} // namespace veltrane
