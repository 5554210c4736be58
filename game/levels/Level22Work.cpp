/*
 * Runs the drop-off as a chain of delayed calls. enable_car, stop and walk_off return before
 * scheduling anything once a decisive shot has happened, which ends the chain for good; the steps
 * between them run unconditionally. With TimeToEnableCar 5 and TimeToEnableTarget 4, the car shows
 * at 5 s, stops at 11 s, the target appears at 12 s, walks at 14 s and the car leaves at 16 s.
 */
#include "game/levels/Level22Work.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Behaviour_AI.h"
#include "game/levels/LevelStaging.h"
#include "game/missions/mission_initial_work.h"

namespace veltrane {

void Level22Work::describe(TypeBuilder<Level22Work>& t) {
    using L = Level22Work;
    t.field("RealTarget", &L::RealTarget)
        .field("TargetCar", &L::TargetCar)
        .field("TimeToEnableCar", &L::TimeToEnableCar)
        .field("TimeToEnableTarget", &L::TimeToEnableTarget)
        .field("target_on_ground", &L::target_on_ground)
        .op("enable_car", &L::enable_car)
        .op("schedule_stop", &L::schedule_stop)
        .op("stop", &L::stop)
        .op("get_out", &L::get_out)
        .op("walk_off", &L::walk_off)
        .op("drive_off", &L::drive_off);
}

void Level22Work::start() {
    invoke("enable_car", TimeToEnableCar);
}

void Level22Work::enable_car() {
    if (!staging::no_decisive_shot()) return;
    if (TargetCar) TargetCar->set_active(true);
    invoke("schedule_stop", TimeToEnableTarget);
}

void Level22Work::schedule_stop() {
    // Adds a fixed 2 s to TimeToEnableTarget, so even a value of 0 leaves the car that long before
    // it stops.
    invoke("stop", 2);
}

void Level22Work::stop() {
    if (!staging::no_decisive_shot()) return;
    if (mission_initial_work* level = mission_initial_work::instance.get()) level->halt_car_fun();
    invoke("get_out", 1);
}

void Level22Work::get_out() {
    if (RealTarget) RealTarget->set_active(true);
    target_on_ground = true;
    invoke("walk_off", 2);
}

void Level22Work::walk_off() {
    if (!staging::no_decisive_shot()) return;
    staging::set_bool(RealTarget, "Walk", true);
    // The animation flag and the controller's walk field are separate, so both are set.
    if (RealTarget)
        if (Behaviour_AI* ai = RealTarget->get_component<Behaviour_AI>()) ai->walk = true;
    invoke("drive_off", 2);
}

void Level22Work::drive_off() {
    if (mission_initial_work* level = mission_initial_work::instance.get())
        level->halt_not_car_fun();
}

VELTRANE_REGISTER(Level22Work)

} // namespace veltrane
