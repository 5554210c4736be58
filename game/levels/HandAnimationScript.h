#pragma once
// The opening of a new player's first mission: a hand brings in the photo of the target, the
// game freezes on a tap-anywhere prompt, and two seconds after the tap the rifle comes up and
// the guided steps of TutorialLevel (on the same object) begin. Anyone else gets no opening:
// the hand and the prompt are put away at creation and the mission plays as usual.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Button;
class Slider;

class HandAnimationScript : public Behaviour {
    VELTRANE_COMPONENT(HandAnimationScript, Behaviour)
public:
    Ref<SceneObject> HandAnimationCamera; // the view of the opening
    Ref<SceneObject> HandAnimationObject; // the hand, played by its ClipPlayer
    Ref<SceneObject> GunViewCamera;
    Ref<Button> SlideButton;      // takes the tap once the game has frozen
    Ref<SceneObject> SlideCircle; // editor data only
    Ref<SceneObject> BlackShade;
    Ref<Slider> ZoomSlider;
    Ref<SceneObject> TapAnywhere;
    Ref<SceneObject> TargetImage;            // its Image shows the photo
    std::vector<std::string> ImagesOfTarget; // sprite per campaign mission index
    bool gun_on_for_crosshair = false;       // true once the rifle is up

    static inline Ref<HandAnimationScript> instance;

    static void describe(TypeBuilder<HandAnimationScript>& t);

    void awake() override;

    // The tap on the prompt: the game runs again and the rifle comes up 2 s later.
    void SetTimeScaleOne();
    void freeze_on_prompt();
    void gun_up();

    // The opening plays only where the loader copies the tutorial template.
    static bool first_run();
};

} // namespace veltrane
