#pragma once
// A button that glides into place: each frame it eases its own rectangle toward the position of
// `toward_point` (critically damped, so it settles without overshoot), following the target if
// that moves.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace veltrane {

class RectLayout;

class move_image_code : public Behaviour {
    VELTRANE_COMPONENT(move_image_code, Behaviour)
public:
    Ref<RectLayout> faceButton; // its own rectangle, taken when switched on
    Ref<RectLayout> toward_point;
    Vec3 buttonVelocity{0, 0, 0}; // smoothing state
    float smoothTime = 0.2f;
    bool move_bool = false;

    static void describe(TypeBuilder<move_image_code>& t);

    void on_enable() override;
    void update() override;
};

} // namespace veltrane
