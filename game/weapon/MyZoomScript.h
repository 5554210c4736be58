#pragma once
// The older zoom read-out, for a slider whose positive values mean zoom: it lends the scope
// glide while zoomed and writes the zoom as "<n>x". Its slider and texts arrive with the
// interface, and its frame step with them.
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
    Ref<Slider> ZoomSlider;  // with sliders
    Ref<Camera> GunView;     // with cameras
    Ref<Text> ZoomingText;   // with texts
    Ref<SceneObject> ZoomImage;
    Ref<level_loading> Scr;
    Ref<CameraZoominEffect> Scr1;
    int Dummy = 0; // 0, 1 or 2
    Ref<SceneObject> FireButton;

    static void describe(TypeBuilder<MyZoomScript>& t);

    void start() override;
    // Scheduled 0.5 s after the zoom ends.
    void disable_glide();
};

} // namespace veltrane
