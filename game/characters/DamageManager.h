#pragma once
// The general damage record: death swaps the character for a limp dead body that lasts 200 s.
#include "game/characters/DamageRecord.h"

namespace veltrane {

class DamageManager : public DamageRecord {
    VELTRANE_COMPONENT(DamageManager, DamageRecord)
public:
    static void describe(TypeBuilder<DamageManager>& t);

    void start() override { flag = true; }
    void Dead(int suffix) override;
    // The scene's score keeper is optional and none is placed, so the report has no receiver.
    void AfterDead(int) override {}
};

} // namespace veltrane
