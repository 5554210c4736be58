#pragma once
// Shows the stored scope, muzzle and magazine models on two rifle models.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class Gun_modyfying : public Behaviour {
    VELTRANE_COMPONENT(Gun_modyfying, Behaviour)
public:
    std::vector<Ref<SceneObject>> gun_1_Scope, gun_1_Muzzle, gun_1_Magazine;
    std::vector<Ref<SceneObject>> gun_2_Scope, gun_2_Muzzle, gun_2_Magazine;

    static void describe(TypeBuilder<Gun_modyfying>& t);

    void start() override;
};

} // namespace veltrane
