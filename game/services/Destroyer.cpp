/*
 * Switches two panels off after a set delay and adjusts the banner at both ends of that wait.
 * Enabling the object schedules the hide and takes the banner down if the skip offer is up; the
 * hide itself asks for the banner again if a result panel still shows.
 */
#include "game/services/Destroyer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"
#include "game/services/_ads_manager.h"

namespace veltrane {

namespace {

// The banner rules hold in the campaign and arcade scene only.
bool in_mission_scene() {
    const Scene* scene = Runtime::active_scene();
    return scene && scene->build_index() == 2;
}

// An unset reference counts as hidden, and so does a panel under an inactive parent.
bool shown(const Ref<SceneObject>& object) {
    return object && object->active_in_hierarchy();
}

} // namespace

void Destroyer::describe(TypeBuilder<Destroyer>& t) {
    t.field("isDestructable", &Destroyer::isDestructable)
        .field("DestroyAfter", &Destroyer::DestroyAfter)
        .field("main", &Destroyer::main)
        .field("second", &Destroyer::second);
    t.op("Destruct", &Destroyer::Destruct);
}

void Destroyer::on_enable() {
    // Scheduled in any scene; the scene test below limits only the banner handling.
    if (isDestructable) invoke("Destruct", DestroyAfter);
    if (!in_mission_scene()) return;
    const GameStat* stat = GameStat::instance.get();
    if (stat && shown(stat->skip_level_panel))
        if (_ads_manager* layer = _ads_manager::instance.get()) layer->hideBanner();
}

void Destroyer::Destruct() {
    mission::show(main, false);
    mission::show(second, false);
    if (!in_mission_scene()) return;
    const GameStat* stat = GameStat::instance.get();
    // Tested after both panels went off, so one hidden just now no longer counts.
    if (stat && (shown(stat->skip_level_panel) || shown(stat->CompletePanel)))
        if (_ads_manager* layer = _ads_manager::instance.get())
            layer->show_Banner_new(MyAdType::NativeBanner);
}

VELTRANE_REGISTER(Destroyer)

} // namespace veltrane
