/*
 * Puts two rifle models into the state held in the preferences, once, at start. Each part list is
 * first hidden and then has the entry at its stored index shown, so the hiding has to come before
 * the showing.
 */
#include "game/weapon/Gun_modyfying.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/missions/MissionContext.h"
#include "game/state/Keys.h"

namespace veltrane {

void Gun_modyfying::describe(TypeBuilder<Gun_modyfying>& t) {
    t.field("gun_1_Scope", &Gun_modyfying::gun_1_Scope)
        .field("gun_1_Muzzle", &Gun_modyfying::gun_1_Muzzle)
        .field("gun_1_Magazine", &Gun_modyfying::gun_1_Magazine)
        .field("gun_2_Scope", &Gun_modyfying::gun_2_Scope)
        .field("gun_2_Muzzle", &Gun_modyfying::gun_2_Muzzle)
        .field("gun_2_Magazine", &Gun_modyfying::gun_2_Magazine);
}

namespace {

// The count is fixed by the caller, not taken from the list: a shorter list is covered by the null
// check, while entries past the count keep the visibility the scene gave them.
void hide_first(const std::vector<Ref<SceneObject>>& models, int count) {
    for (int i = 0; i < count; ++i)
        if (const Ref<SceneObject>* m = mission::at(models, i)) mission::show(*m, false);
}

// A stored index without an entry in the list shows nothing, which leaves that part hidden.
void show_stored(const std::vector<Ref<SceneObject>>& models, std::string_view key) {
    if (const Ref<SceneObject>* m = mission::at(models, Prefs::get_int(key)))
        mission::show(*m, true);
}

} // namespace

void Gun_modyfying::start() {
    hide_first(gun_1_Scope, 4);
    hide_first(gun_2_Scope, 4);
    hide_first(gun_1_Muzzle, 2);
    hide_first(gun_2_Muzzle, 2);
    hide_first(gun_1_Magazine, 2);
    hide_first(gun_2_Magazine, 2);
    show_stored(gun_1_Scope, keys::gun_1_scope);
    show_stored(gun_1_Muzzle, keys::gun_1_muzzle);
    show_stored(gun_1_Magazine, keys::gun_1_magazine);
    show_stored(gun_2_Scope, keys::gun_2_scope);
    show_stored(gun_2_Muzzle, keys::gun_2_muzzle);
    show_stored(gun_2_Magazine, keys::gun_2_magazine);
}

VELTRANE_REGISTER(Gun_modyfying)

} // namespace veltrane
