/*
 * Moves a bullet along its own forward axis every frame until its time runs out or it touches the
 * right trigger. At normal time scale it covers up to 15 * 2.5 = 37.5 units.
 */
#include "game/weapon/MoveBullet.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"

namespace veltrane {

void MoveBullet::describe(TypeBuilder<MoveBullet>&) {}

void MoveBullet::start() {
    Runtime::destroy(&object(), 2.5f);
}

void MoveBullet::on_trigger_enter(Collider& other) {
    if (other.object().name != "Trigger") return;
    // The box goes off first, so it takes no further part in contacts while the object is being
    // removed.
    if (auto* box = get_component<BoxCollider>()) box->set_enabled(false);
    Runtime::destroy(&object());
}

void MoveBullet::update() {
    transform().translate(transform().forward() * Time::delta_time * speed, Space::World);
}

VELTRANE_REGISTER(MoveBullet)

} // namespace veltrane
