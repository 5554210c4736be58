/*
 * Schedules `loaddd` by its registered name half a second after start, which loads the scene at
 * build index 1.
 */
#include "game/menus/initial_scene.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void initial_scene::describe(TypeBuilder<initial_scene>& t) {
    t.op("loaddd", &initial_scene::loaddd);
}

void initial_scene::start() {
    invoke("loaddd", 0.5f);
}

void initial_scene::loaddd() {
    Runtime::load_scene(1);
}

VELTRANE_REGISTER(initial_scene)

} // namespace veltrane
