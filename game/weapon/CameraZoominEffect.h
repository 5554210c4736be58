#pragma once
// On the rifle-view camera: glides toward the scope while the equipped rifle is zoomed and back
// to its rest point otherwise.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class Gun;

class CameraZoominEffect : public Behaviour {
    VELTRANE_COMPONENT(CameraZoominEffect, Behaviour)
public:
    std::vector<Ref<SceneObject>> MyGuns; // rifle objects by catalogue index
    Ref<class Gun> Gun;                   // the equipped one, taken at start
    Ref<SceneObject> Scope_of_gun_point;  // found by its tag 0.1 s after start
    Ref<SceneObject> gun_back_position;
    Ref<SceneObject> MyScope;

    static void describe(TypeBuilder<CameraZoominEffect>& t);

    void start() override;
    void update() override;
    void find_scope_point();
};

} // namespace veltrane
