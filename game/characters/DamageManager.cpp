/*
 * Swaps the character for a dead body and schedules the removal of both.
 */
#include "game/characters/DamageManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

namespace veltrane {

void DamageManager::describe(TypeBuilder<DamageManager>&) {}

void DamageManager::Dead(int suffix) {
    if (died_ || !valid_body(suffix)) return;
    // `hp` stays at 0 or less, so update() may ask again before the object is gone.
    died_ = true;
    if (SceneObject* body = spawn_body(suffix)) Runtime::destroy(body, 200);
    Runtime::destroy(&object(), 0.001f);
    AfterDead(suffix);
}

VELTRANE_REGISTER(DamageManager)

} // namespace veltrane
