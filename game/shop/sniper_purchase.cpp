/*
 * Shows the scene object at the stored rifle index on start and gathers the part variants by tag
 * into four lists. Each part button then goes through show_part, which shows the rifle again
 * together with the variant stored for it. Objects are only switched on here, none is switched
 * off.
 */
#include "game/shop/sniper_purchase.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Prefs.h"
#include "game/state/Keys.h"

namespace veltrane {
namespace {

// An index outside the list or a null reference shows nothing, so stored values can be passed in
// unchecked: with three entries, -1 and 3 are both skipped.
void show_at(const sniper_purchase::Objects& list, int i) {
    if (i >= 0 && i < static_cast<int>(list.size()))
        if (SceneObject* o = list[static_cast<size_t>(i)].get()) o->set_active(true);
}

void collect(sniper_purchase::Objects& list, const char* tag) {
    list.clear();
    for (SceneObject* o : Runtime::find_all_with_tag(tag))
        list.push_back(Ref<SceneObject>(o));
}

int gun() {
    return Prefs::get_int(keys::gun);
}

} // namespace

void sniper_purchase::describe(TypeBuilder<sniper_purchase>& t) {
    using S = sniper_purchase;
    t.field("Gun", &S::Gun)
        .field("scope", &S::scope)
        .field("muzzle", &S::muzzle)
        .field("magazine", &S::magazine)
        .field("ammo", &S::ammo);
    t.op("Scope_m", &S::Scope_m)
        .op("Muzzle_m", &S::Muzzle_m)
        .op("Magazine_m", &S::Magazine_m)
        .op("Ammo_m", &S::Ammo_m);
}

void sniper_purchase::start() {
    show_at(Gun, gun());
    // These four lists drop any entries they held; the stored variant numbers index them in the
    // order the tag search returns.
    collect(scope, "scope");
    collect(muzzle, "muzzle");
    collect(magazine, "magazine");
    collect(ammo, "ammo");
}

void sniper_purchase::show_part(const Objects& list, int index) {
    show_at(Gun, gun());
    show_at(list, index);
}

// Each part button shows that part's own variant (not the scope's for all four).
void sniper_purchase::Scope_m(int) {
    show_part(scope, Prefs::get_int(keys::gun_scope(gun())));
}
void sniper_purchase::Muzzle_m(int) {
    show_part(muzzle, Prefs::get_int(keys::gun_muzzle(gun())));
}
void sniper_purchase::Magazine_m(int) {
    show_part(magazine, Prefs::get_int(keys::gun_magazine(gun())));
}
void sniper_purchase::Ammo_m(int) {
    show_part(ammo, Prefs::get_int(keys::gun_ammo(gun())));
}

VELTRANE_REGISTER(sniper_purchase)

} // namespace veltrane
