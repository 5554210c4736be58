#pragma once
// The splash the game starts with: audio defaults on a fresh install, the repair of old saves,
// and the way on — a new player straight into the first mission, everyone else to the menu.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Image;
class Text;

class NewSplashScript : public Behaviour {
    VELTRANE_COMPONENT(NewSplashScript, Behaviour)
public:
    Ref<SceneObject> bg_panel;
    Ref<SceneObject> loading_panel;
    int _scene_index = 0; // build index to load
    Ref<Image> _loading_bar;
    Ref<Text> _loading_percentage;

    static void describe(TypeBuilder<NewSplashScript>& t);

    void start() override;

    // Routing, 2 s after start.
    void MyFun();
    // Saves from before arcade had its own counter.
    void level_equalizer();
    // The plain background load, without a bar.
    void _loading();
    // The load behind the bar (scene content decides whether anything calls it).
    void _start_loading();
};

} // namespace veltrane
