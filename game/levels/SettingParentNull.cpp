/*
 * Registers `detach` under the name that start passes to invoke; when it runs, the object is left
 * without a parent.
 */
#include "game/levels/SettingParentNull.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void SettingParentNull::describe(TypeBuilder<SettingParentNull>& t) {
    t.field("Time", &SettingParentNull::Time).op("detach", &SettingParentNull::detach);
}

void SettingParentNull::detach() {
    object().set_parent(nullptr, true);
}

VELTRANE_REGISTER(SettingParentNull)

} // namespace veltrane
