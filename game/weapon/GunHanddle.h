#pragma once
// The rifle holder of the sniper position: it owns the catalogue's rifles as children, equips
// the one stored in `gun` and forwards the controls to it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class Camera;
class Gun;

class GunHanddle : public Behaviour {
    VELTRANE_COMPONENT(GunHanddle, Behaviour)
public:
    Ref<Camera> FPScamera;
    std::vector<Ref<Gun>> Guns;
    int GunIndex = 0;
    Ref<Gun> CurrentGun;

    static void describe(TypeBuilder<GunHanddle>& t);

    void start() override;

    void Shoot();
    void ZoomToggle(float val);
    void HoldBreath(int val);
    // Every rifle off, then rifle `index` on (a stored index outside the rack equips none).
    void SwitchGun(int index);
};

} // namespace veltrane
