#include "game/ui/self_off.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void self_off::describe(TypeBuilder<self_off>& t) {
    t.field("self_off_val", &self_off::self_off_val).op("hide_self", &self_off::hide_self);
}

void self_off::on_enable() {
    // A wait left from an earlier showing would cut this one short.
    cancel_invoke("hide_self");
    invoke("hide_self", self_off_val);
}

void self_off::hide_self() {
    object().set_active(false);
}

VELTRANE_REGISTER(self_off)

} // namespace veltrane
