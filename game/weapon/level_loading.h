#pragma once
// Older loading controller of a mission: fade-in, ammunition read-out and the shot budget lock
// (fire and zoom locked once `NumOfBullets` shots are spent; no budget when it is 0 or less).
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class Text;
class Image;
class Slider;

class level_loading : public Behaviour {
    VELTRANE_COMPONENT(level_loading, Behaviour)
public:
    Ref<SceneObject> player, action_Camera;
    Ref<Text> coins, ammos, out_of_ammo, failed_text;
    std::vector<Ref<SceneObject>> ammo_white;
    Ref<Image> whiteScreen;
    int num = 1;
    int bullet_count = 0;
    Ref<SceneObject> FireButton, MyScope;
    bool ReloadFlag = false;
    Ref<Slider> ZoomSlider;
    Ref<SceneObject> ReloadSound, pause_btn, level17_text;

    // A result-screen detail.
    static inline bool failed = false;

    // The last one created; null once its scene is gone.
    static inline Ref<level_loading> instance;

    static void describe(TypeBuilder<level_loading>& t);

    void awake() override;
    void start() override;
    void update() override;

    // True when the budget is spent in a mission that uses the old result key.
    bool budget_spent() const;

private:
    // The white cover fading in and out on real time.
    Routine fade();
    bool temp = false;
    int WhiteBullets = 0;
};

} // namespace veltrane
