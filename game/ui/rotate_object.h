#pragma once
// A display model that turns by itself and can be spun with a drag (the rifles of the menu).
// It stands still while the second upgrade screen's close-up camera holds the rifle.
#include "engine/core/Behaviour.h"

namespace veltrane {

class rotate_object : public Behaviour {
    VELTRANE_COMPONENT(rotate_object, Behaviour)
public:
    float rotSpeed = 5; // degrees per unit of horizontal drag

    // Turning by itself, in degrees per second of game time.
    static constexpr float turn_speed = 10;
    // A drag's horizontal movement in reference-screen pixels per unit, as a pointer axis reads.
    static constexpr float pixels_per_drag_unit = 10;

    static void describe(TypeBuilder<rotate_object>& t);

    void update() override;

private:
    // Horizontal drag this frame over the model's own collider, in drag units; 0 without one.
    float drag_across() const;
};

} // namespace veltrane
