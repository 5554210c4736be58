#pragma once
// Damage record whose character drops out of sight at once and leaves a dead body for 15 s.
#include "game/characters/DamageRecord.h"

namespace veltrane {

class damage_manager_2 : public DamageRecord {
    VELTRANE_COMPONENT(damage_manager_2, DamageRecord)
public:
    static void describe(TypeBuilder<damage_manager_2>& t);

    void Dead(int suffix) override;
};

} // namespace veltrane
