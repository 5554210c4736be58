/*
 * Plays a timetable fixed at `start`: the helicopter flies and stops, then `land` readies the men
 * on the ground and `report` turns a survivor into a failure. Each successful `land` schedules
 * that man's own report 1 s later, and `fail_bool` lets one report through. Both steps check
 * `alive`, so a man shot in between drops out.
 */
#include "game/levels/Level52Work.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/DamageRecord.h"
#include "game/characters/heli_drops_parachutes.h"
#include "game/characters/heli_fly.h"
#include "game/characters/look2.h"
#include "game/levels/LevelFailOnCubeTouch_enabled.h"
#include "game/levels/LevelStaging.h"

namespace veltrane {

namespace {

// An inactive man counts as dead, and one without a `DamageRecord` counts as living.
bool alive(const Ref<SceneObject>& man) {
    if (!man || !man->active_in_hierarchy()) return false;
    const DamageRecord* record = man->get_component<DamageRecord>();
    return !record || !record->is_dead();
}

// The object's own component wins over one found in its children.
template <class T> T* on_or_below(SceneObject& o) {
    if (T* c = o.get_component<T>()) return c;
    return o.get_component_in_children<T>(true);
}

} // namespace

void Level52Work::describe(TypeBuilder<Level52Work>& t) {
    using L = Level52Work;
    t.field("heli_sound", &L::heli_sound)
        .field("enemy1", &L::enemy1)
        .field("enemy2", &L::enemy2)
        .field("enemy3", &L::enemy3)
        .field("enemy1_parachute", &L::enemy1_parachute)
        .field("enemy2_parachute", &L::enemy2_parachute)
        .field("enemy3_parachute", &L::enemy3_parachute)
        .field("enemy1_gun", &L::enemy1_gun)
        .field("enemy2_gun", &L::enemy2_gun)
        .field("enemy3_gun", &L::enemy3_gun)
        .field("heli", &L::heli)
        .field("fail_bool", &L::fail_bool)
        .op("HeliStop", &L::HeliStop)
        .op("LandFirstTwo", &L::LandFirstTwo)
        .op("LandLast", &L::LandLast)
        .op("Report1", &L::Report1)
        .op("Report2", &L::Report2)
        .op("Report3", &L::Report3);
}

void Level52Work::start() {
    if (heli)
        if (heli_fly* flight = heli->get_component<heli_fly>()) {
            // `heli_speed` is a whole 25, so the cast loses nothing.
            flight->speed = static_cast<int>(heli_speed);
            flight->set_enabled(true);
        }
    if (heli_sound) heli_sound->play();
    invoke("HeliStop", flight_time);
    invoke("LandFirstTwo", first_landing);
    invoke("LandLast", last_landing);
}

void Level52Work::HeliStop() {
    if (heli)
        if (heli_fly* flight = heli->get_component<heli_fly>()) {
            flight->end();
            flight->set_enabled(false);
        }
    if (heli_sound) heli_sound->stop();
}

void Level52Work::LandFirstTwo() {
    // A man dead by 49 s gets no report; a living one is checked again at 50 s.
    if (land(enemy1, enemy1_parachute, enemy1_gun)) invoke("Report1", 1);
    if (land(enemy2, enemy2_parachute, enemy2_gun)) invoke("Report2", 1);
}

void Level52Work::LandLast() {
    if (land(enemy3, enemy3_parachute, enemy3_gun)) invoke("Report3", 1);
}

bool Level52Work::land(const Ref<SceneObject>& enemy, const Ref<SceneObject>& parachute,
                       const Ref<SceneObject>& gun) {
    // Leaves early, so a dead man's canopy and gun stay as they are.
    if (!alive(enemy)) return false;
    staging::set_bool(enemy, "fly", false);
    // On the ground he stops sinking.
    if (auto* fall = on_or_below<heli_drops_parachutes>(*enemy)) fall->jump = false;
    if (auto* turn = on_or_below<look2>(*enemy)) turn->set_enabled(true);
    if (parachute) parachute->set_active(false);
    if (gun) gun->set_active(true);
    return true;
}

void Level52Work::report(const Ref<SceneObject>& enemy) {
    if (fail_bool || !alive(enemy)) return;
    if (auto* fail = on_or_below<LevelFailOnCubeTouch_enabled>(*enemy)) {
        // Set just when a fail component is found, so a man without one leaves the report to the
        // next. If the first two both survive and carry one, `Report1` enables the failure and
        // `Report2` returns at once.
        fail_bool = true;
        fail->set_enabled(true);
    }
}

VELTRANE_REGISTER(Level52Work)

} // namespace veltrane
