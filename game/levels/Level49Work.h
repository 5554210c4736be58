#pragma once
// The occupiers of the square: the rooftop guards' rules with six guns. They turn on the player
// at his first shot, hit or miss; nothing else would tell them in arcade, where the detection
// logic runs no reaction, so its being switched on (a miss, a wrong target) counts as being
// noticed too. Their fire drains the player's health in proportion to the occupiers still
// standing: with all six up it is the guards' full drain, and each one down eases it, which
// keeps six shots under fire within a steady player's reach.
#include "game/levels/Level27Work.h"

namespace veltrane {

class Level49Work : public Level27Work {
    VELTRANE_COMPONENT(Level49Work, Level27Work)
public:
    int occupiers = 6; // the count at which the drain is full

    static void describe(TypeBuilder<Level49Work>& t);

    void awake() override;
    void update() override;

protected:
    void drain_under_fire() override;
};

} // namespace veltrane
