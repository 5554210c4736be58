#include "game/levels/DrawnGunVolume.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/characters/Behaviour_AI.h"
#include "game/levels/StagingSteps.h"

namespace veltrane {

void DrawnGunVolume::describe(TypeBuilder<DrawnGunVolume>& t) {
    t.field("Arriving", &DrawnGunVolume::Arriving)
        .field("civil", &DrawnGunVolume::civil)
        .field("civil_enemy", &DrawnGunVolume::civil_enemy)
        .field("gun", &DrawnGunVolume::gun)
        .field("group_delay", &DrawnGunVolume::group_delay)
        .field("gunman_delay", &DrawnGunVolume::gunman_delay)
        .field("drawn", &DrawnGunVolume::drawn)
        .op("group_runs", &DrawnGunVolume::group_runs)
        .op("enemy_runs", &DrawnGunVolume::enemy_runs);
}

void DrawnGunVolume::start() {
    // They keep their agents: a shot before the draw sends them off as it does any group.
    if (gun) gun->set_active(false);
    if (!civil.empty()) staging::set_bool(civil[0], "talk", true);
    if (civil.size() > 1) staging::set_bool(civil[1], "cell_talk", true);
}

void DrawnGunVolume::on_trigger_enter(Collider& other) {
    SceneObject* arriving = Arriving.get();
    if (drawn || !arriving) return;
    if (&other.object() != arriving && !other.object().is_child_of(*arriving)) return;
    // Nothing is staged once the mission is decided.
    if (!staging::no_decisive_shot()) return;
    drawn = true;
    staging::draw_gun(civil_enemy, gun);
    invoke("group_runs", group_delay);
}

namespace {
// Makes for the way out its behaviour controller names.
void run_off(const Ref<SceneObject>& character) {
    staging::enable_agent(character, true);
    if (Behaviour_AI* ai = character ? character->get_component<Behaviour_AI>() : nullptr)
        ai->run_fun();
}
} // namespace

void DrawnGunVolume::group_runs() {
    for (const Ref<SceneObject>& one : civil)
        run_off(one);
    invoke("enemy_runs", gunman_delay);
}

void DrawnGunVolume::enemy_runs() {
    run_off(civil_enemy);
}

VELTRANE_REGISTER(DrawnGunVolume)

} // namespace veltrane
