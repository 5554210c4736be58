#pragma once
// A companion of the second rifle shop: shows the stored rifle and, on a part button, the
// stored variant of that part among the scene's objects tagged "scope", "muzzle", "magazine"
// and "ammo" (those shown when it starts).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class sniper_purchase : public Behaviour {
    VELTRANE_COMPONENT(sniper_purchase, Behaviour)
public:
    using Objects = std::vector<Ref<SceneObject>>;
    Objects Gun, scope, muzzle, magazine, ammo;

    static void describe(TypeBuilder<sniper_purchase>& t);

    void start() override;
    // Each takes a number it does not use (the scene's buttons pass one).
    void Scope_m(int);
    void Muzzle_m(int);
    void Magazine_m(int);
    void Ammo_m(int);

private:
    void show_part(const Objects& list, int index);
};

} // namespace veltrane
