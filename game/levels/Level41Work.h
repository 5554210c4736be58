#pragma once
// The prison yard in the arcade list: eight inmates count rather than five, so the yard bolts
// with seven left (still at the first fall), and the score being played for stays on screen.
#include "game/levels/Level30Work.h"

namespace veltrane {

class Level41Work : public Level30Work {
    VELTRANE_COMPONENT(Level41Work, Level30Work)
public:
    static void describe(TypeBuilder<Level41Work>&) {}

    void update() override;

protected:
    int bolt_at() const override { return 7; }
};

} // namespace veltrane
