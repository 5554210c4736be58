/*
 * Loads sacks one by one on contacts with an object tagged bank, then drives the car off. The
 * trigger handler counts the contacts and sets check on the fourth. Until then update() does
 * nothing; afterwards it moves the car and turns its wheels every frame.
 */
#include "game/levels/level_14.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/StagingSteps.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void level_14::describe(TypeBuilder<level_14>& t) {
    using L = level_14;
    t.field("anim", &L::anim)
        .field("Civilian", &L::Civilian)
        .field("car_civilian", &L::car_civilian)
        .field("Sack", &L::Sack)
        .field("sacks", &L::sacks)
        .field("car", &L::car)
        .field("FL", &L::FL)
        .field("FR", &L::FR)
        .field("RL", &L::RL)
        .field("RR", &L::RR)
        .field("rb", &L::rb)
        .field("count", &L::count)
        .field("force", &L::force)
        .field("count1", &L::count1)
        .field("check", &L::check);
}

void level_14::start() {
    staging::set_bool(anim, "box_jog", true);
    // Both counters and the flag are registered in describe(), so the reset here overrides any
    // value they held before the start.
    count = 0;
    count1 = 0;
    check = false;
    if (car) rb = ref(car->get_component<Rigidbody>());
}

void level_14::on_trigger_enter(Collider& other) {
    if (other.object().tag != "bank") return;
    staging::set_yaw(Civilian.get(), 0);
    mission::show(Sack, false);
    // The count is tested before it goes up: the first three contacts see 0, 1 and 2 and show
    // sacks[0] to sacks[2]. The fourth sees 3, swaps Civilian for car_civilian and releases the
    // car.
    if (count <= 2)
        if (const Ref<SceneObject>* sack = mission::at(sacks, count1)) mission::show(*sack, true);
    if (count == 3) {
        mission::show(Civilian, false);
        mission::show(car_civilian, true);
        check = true;
    }
    ++count;
    ++count1;
}

void level_14::update() {
    if (!check) return;
    // The forward vector already includes the car's heading, so the move is made in world space;
    // in its own space the rotation would be applied twice.
    if (car)
        car->transform().translate(car->transform().forward() * (car_speed * Time::delta_time),
                                   Space::World);
    // Wheels turn about their own x axis, so the roll holds whatever way the car faces.
    for (const Ref<SceneObject>* wheel : {&FL, &FR, &RL, &RR})
        if (*wheel)
            (*wheel)->transform().rotate(Vec3{wheel_speed * Time::delta_time, 0, 0}, Space::Self);
}

VELTRANE_REGISTER(level_14)

} // namespace veltrane
