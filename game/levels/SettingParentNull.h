#pragma once
// Detaches its object from its parent `Time` seconds in, keeping its place in the world (a
// prop that stays behind when what carried it moves on).
#include "engine/core/Behaviour.h"

namespace veltrane {

class SettingParentNull : public Behaviour {
    VELTRANE_COMPONENT(SettingParentNull, Behaviour)
public:
    float Time = 0; // seconds

    static void describe(TypeBuilder<SettingParentNull>& t);

    void start() override { invoke("detach", Time); }
    void detach();
};

} // namespace veltrane
