#pragma once
// A loading screen that keeps the new scene out until its bar has filled and rested.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Image;
class Text;

class _loading_screen : public Behaviour {
    VELTRANE_COMPONENT(_loading_screen, Behaviour)
public:
    int _scene_index = 0; // build index to load
    Ref<Image> _loading_bar;
    Ref<Text> _loading_percentage;

    // The last one created; null once its scene is gone.
    static inline Ref<_loading_screen> instance;

    static void describe(TypeBuilder<_loading_screen>& t);

    void awake() override;
    void _start_loading();
};

} // namespace veltrane
