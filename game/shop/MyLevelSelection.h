#pragma once
// Mode and mission selection screen.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace veltrane {

class Image;
class Text;

class MyLevelSelection : public Behaviour {
    VELTRANE_COMPONENT(MyLevelSelection, Behaviour)
public:
    // Mode of the mission to play: 0 campaign, 1 arcade, 2 brave heart. Set only when
    // a mode opens on the selection screen, so a new process starts in campaign.
    static inline int game_mode_number = 0;

    // The last one created; null once its scene is gone.
    static inline Ref<MyLevelSelection> instance;

    // The progress-reporting load.
    Ref<Image> _loading_bar;
    Ref<Text> _loading_percentage;
    int _scene_index = 0; // build index to load

    static void describe(TypeBuilder<MyLevelSelection>& t);

    void awake() override;
    void _start_loading();
};

} // namespace veltrane
