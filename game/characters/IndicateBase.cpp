/*
 * Looks up a target by tag at the start, turns towards it on each frame and removes the arrow on
 * arrival.
 */
#include "game/characters/IndicateBase.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace veltrane {

void IndicateBase::describe(TypeBuilder<IndicateBase>& t) {
    t.field("lookAtBase", &IndicateBase::lookAtBase).field("LookAtMe", &IndicateBase::LookAtMe);
}

void IndicateBase::start() {
    LookAtMe = ref(Runtime::find_with_tag("Base"));
    lookAtBase = true;
}

void IndicateBase::update() {
    // If start() found no `Base` object, the arrow keeps its rotation.
    if (lookAtBase && LookAtMe) transform().look_at(LookAtMe->transform().position());
}

void IndicateBase::on_trigger_stay(Collider& other) {
    if (other.object().tag != "Base") return;
    // Stops the turning in case another update() comes before the removal.
    lookAtBase = false;
    Runtime::destroy(&object());
}

VELTRANE_REGISTER(IndicateBase)

} // namespace veltrane
