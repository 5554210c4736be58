/*
 * Keeps a growing step per axis in the Dummy fields and adds it to `temp`, which is written as the
 * whole position. `temp` must therefore hold the starting point before the first call.
 */
#include "game/missions/AfterDeadSetCameraOnEnemy.h"

#include "engine/core/TypeBuilder.h"

namespace veltrane {

void AfterDeadSetCameraOnEnemy::describe(TypeBuilder<AfterDeadSetCameraOnEnemy>& t) {
    t.field("DummyX", &AfterDeadSetCameraOnEnemy::DummyX)
        .field("DummyY", &AfterDeadSetCameraOnEnemy::DummyY)
        .field("DummyZ", &AfterDeadSetCameraOnEnemy::DummyZ)
        .field("temp", &AfterDeadSetCameraOnEnemy::temp)
        .op("StartAnimation", &AfterDeadSetCameraOnEnemy::StartAnimation);
}

void AfterDeadSetCameraOnEnemy::StartAnimation() {
    if (DummyX >= -3) DummyX -= 0.1f;
    if (DummyY >= -2) DummyY -= 0.075f;
    // From 0, DummyZ reaches -6 on the eighth step, with temp.z moved by -27; the ninth makes it
    // -6.75, and the test below adds no more.
    if (DummyZ >= -6) DummyZ -= 0.75f;
    if (DummyX >= -3) temp.x += DummyX;
    if (DummyY >= -2) temp.y += DummyY;
    if (DummyZ >= -6) temp.z += DummyZ;
    transform().set_position(temp);
    invoke("StartAnimation", 0.1f);
}

VELTRANE_REGISTER(AfterDeadSetCameraOnEnemy)

} // namespace veltrane
