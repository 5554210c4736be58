#pragma once
// Damage record that always leaves dead body 0 and keeps the character itself.
#include "game/characters/DamageRecord.h"

namespace veltrane {

class damage_manager_1 : public DamageRecord {
    VELTRANE_COMPONENT(damage_manager_1, DamageRecord)
public:
    static void describe(TypeBuilder<damage_manager_1>& t);

    // Whatever the suffix, the first dead body, once.
    void Dead(int suffix) override;

protected:
    void on_dead_frame() override { Dead(0); }
};

} // namespace veltrane
