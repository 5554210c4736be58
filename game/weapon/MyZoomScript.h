#pragma once
// The older zoom read-out, for a slider whose positive values mean zoom: it lends the scope
// glide while zoomed and writes the zoom as "<n>x".
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class Gun;
class Slider;
class Text;
class Camera;
class level_loading;
class CameraZoominEffect;

class MyZoomScript : public Behaviour {
    VELTRANE_COMPONENT(MyZoomScript, Behaviour)
public:
    std::vector<Ref<SceneObject>> MyGuns;
    Ref<class Gun> Gun;
    Ref<Slider> ZoomSlider;
    Ref<Camera> GunView;
    Ref<Text> ZoomingText;
    Ref<SceneObject> ZoomImage;
    Ref<level_loading> Scr;
    Ref<CameraZoominEffect> Scr1;
    int Dummy = 0; // 0, 1 or 2
    Ref<SceneObject> FireButton;

    static void describe(TypeBuilder<MyZoomScript>& t);

    void start() override;
    void update() override;
    // Scheduled 0.5 s after the zoom ends.
    void disable_glide();
};

} // namespace veltrane
