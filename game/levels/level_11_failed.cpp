/*
 * Decides the result when civil1 is gone by whether a Rope object has entered the volume: complete
 * if it has, failed if not.
 */
#include "game/levels/level_11_failed.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace veltrane {

void level_11_failed::describe(TypeBuilder<level_11_failed>& t) {
    t.field("civil1", &level_11_failed::civil1).field("check1", &level_11_failed::check1);
}

void level_11_failed::update() {
    if (temp || !gone(civil1)) return;
    // Each branch clears its own flag before writing, so it does not repeat every frame while
    // civil1 stays gone.
    if (!check && check1) {
        check1 = false;
        write(failed);
    } else if (check) {
        check = false;
        write(complete);
    }
}

void level_11_failed::on_volume(Collider& other) {
    if (other.object().tag == "Rope") check = true;
}

VELTRANE_REGISTER(level_11_failed)

} // namespace veltrane
