/*
 * Each update runs the inherited level logic first, then shows the score line.
 */
#include "game/levels/Level41Work.h"

#include "engine/core/TypeBuilder.h"
#include "game/levels/level42work.h"

namespace veltrane {

void Level41Work::update() {
    Level30Work::update();
    level42work::show_score_line();
}

VELTRANE_REGISTER(Level41Work)

} // namespace veltrane
