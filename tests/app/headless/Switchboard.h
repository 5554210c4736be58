#pragma once
// A component for the runner's interface tests: the operations its buttons, slider and pointer
// areas are bound to, and a journal (tests/support/Probe.h) of what reached it frame by frame:
// "F: WHAT", F being the frame's number. Each frame it also notes the keys that went down or
// came up and the touches (reference units: where a touch began, then how far it moved).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace veltrane::test {

class Switchboard : public Behaviour {
    VELTRANE_COMPONENT(Switchboard, Behaviour)
public:
    int presses = 0;
    int downs = 0;
    int ups = 0;
    int shots = 0;
    float volume = 0;
    int rewards = 0;
    Ref<SceneObject> target;

    static void describe(TypeBuilder<Switchboard>& t);

    void update() override;
    void on_application_focus(bool focused) override;

    // Bound to by the interface.
    void Press();
    void Down();
    void Up();
    void Shot();
    void Volume(float v);
    // Acting as the game would.
    void HideTarget();
    void OfferVideo();
    void OfferInterstitial();
    void Send(int level);
    void CallAds(const std::string& operation);

private:
    void note(const std::string& what);
};

} // namespace veltrane::test
