#pragma once
// A plain splash: two seconds of picture, then the menu scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class SplashScript : public Behaviour {
    VELTRANE_COMPONENT(SplashScript, Behaviour)
public:
    Ref<SceneObject> SplashImage; // shown by the scene; the code leaves it alone

    static void describe(TypeBuilder<SplashScript>& t);

    void start() override;
    void MyFun();
    void MyFun2();
};

} // namespace veltrane
