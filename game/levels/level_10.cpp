/*
 * Plays a delayed explosion when the player enters the volume, then writes a complete result. The
 * start and the blast routine both set the scene through show_blast, so the states before and
 * after the blast are defined in one place.
 */
#include "game/levels/level_10.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/StagingSteps.h"
#include "game/missions/MissionContext.h"

namespace veltrane {

void level_10::describe(TypeBuilder<level_10>& t) {
    using L = level_10;
    t.field("Explosion_1", &L::Explosion_1)
        .field("Explosion_2", &L::Explosion_2)
        .field("Explosion_3", &L::Explosion_3)
        .field("fire1", &L::fire1)
        .field("fire2", &L::fire2)
        .field("building_1", &L::building_1)
        .field("building_2", &L::building_2)
        .field("auds", &L::auds)
        .field("cam", &L::cam);
}

void level_10::show_blast(bool shown) {
    for (const Ref<SceneObject>* o : {&Explosion_1, &Explosion_2, &Explosion_3, &fire1, &fire2})
        mission::show(*o, shown);
    // The two buildings take opposite values, so one replaces the other: false leaves building_1
    // standing, true puts building_2 in its place.
    mission::show(building_1, !shown);
    mission::show(building_2, shown);
}

void level_10::start() {
    show_blast(false);
    mission::show(cam, false);
}

void level_10::on_trigger_enter(Collider& other) {
    // Every contact lights its own fuse; the result channel takes only the first word.
    if (other.object().tag == "Player") start_routine("blast", blast());
}

Routine level_10::blast() {
    // The sound starts at the contact, not at the explosion, so its clip has to allow for the
    // fuse.
    if (auds) auds->play();
    co_await wait_seconds(fuse_time);
    show_blast(true);
    mission::show(cam, true);
    // The result waits until the camera is put away, 11 + 4 = 15 seconds after the contact.
    co_await wait_seconds(show_time);
    mission::show(cam, false);
    staging::write_result("complete");
}

VELTRANE_REGISTER(level_10)

} // namespace veltrane
