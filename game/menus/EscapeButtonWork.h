#pragma once
// A back-key companion of the main menu: while the back key is held it opens the quit prompt
// from the main panel and runs the menu's back action anywhere else, once every 0.1 s. The main
// menu handles the back key itself as well, so a scene carrying both reacts twice per press.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class EscapeButtonWork : public Behaviour {
    VELTRANE_COMPONENT(EscapeButtonWork, Behaviour)
public:
    Ref<SceneObject> MainMenuPanel;
    bool flag = true; // clear while waiting for the next repeat

    static constexpr float repeat_seconds = 0.1f;

    static void describe(TypeBuilder<EscapeButtonWork>& t);

    void start() override;
    void update() override;
    void SetFlag();
};

} // namespace veltrane
