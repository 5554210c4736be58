#pragma once
// Damage record whose character plays its death animation and stays where it fell.
#include "game/characters/DamageRecord.h"

namespace veltrane {

class DamageManager1 : public DamageRecord {
    VELTRANE_COMPONENT(DamageManager1, DamageRecord)
public:
    static void describe(TypeBuilder<DamageManager1>& t);

    void start() override { flag = true; }
    // Sets the animation parameter `Death` on the character's controller.
    void Dead(int suffix) override;
};

} // namespace veltrane
