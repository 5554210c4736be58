#pragma once
// The mission buttons of one mode's list on the selection screen, built from the mission table
// when the scene is read: one copy of `button` per mission, named `name_prefix` + its number,
// laid out in columns of `rows` tiles, with its mark (a copy of `mark` named "Mark"), the
// button's "Soon" caption shown for a mission not authored yet, and its click bindings computed:
// choose the mission, move the mark, type its objective on `heading`. The screen's
// MyLevelSelection gets the buttons and marks in its lists for the mode.
//
// The component does nothing at run time; the scene is complete before it goes live.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <string>

namespace veltrane {

class Scene;

class MissionButtons : public Behaviour {
    VELTRANE_COMPONENT(MissionButtons, Behaviour)
public:
    static constexpr const char* soon_caption = "SOON";

    int mode = 0; // 0 campaign, 1 arcade, 2 brave heart
    TemplateRef button, mark;
    std::string name_prefix = "Mission ";
    // Layout in the list's rectangle: the first tile's anchored position, the step to the next
    // column and to the next row; the tiles are anchored (and pivoted) at `anchor`.
    Vec2 first{0, 0}, across{0, 0}, down{0, 0};
    int rows = 1;
    Vec2 anchor{0, 1};
    Vec2 tile_size{100, 100};
    int label_font_size = 30;
    // The objective text of the mode's panel (a SelectionMissionText).
    Ref<SceneObject> heading;

    static void describe(TypeBuilder<MissionButtons>& t);

    // Builds the buttons of every MissionButtons in a scene being read (a scene finisher).
    static bool build_scene(Scene& scene, std::string& error);
};

} // namespace veltrane
