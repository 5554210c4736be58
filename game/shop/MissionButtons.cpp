/*
 * Fills a scene's mission lists from the mission table while the scene is being read. build_scene
 * finds the containers and the selection screen, and build_list makes one tile per mission of the
 * container's mode: it clones the templates, places and labels the tile, and replaces its click
 * bindings with computed ones. Buttons and marks also go into the selection screen's lists, whose
 * positions MyLevelSelection later reads as mission numbers. A failure stops the build and is
 * reported through `error`.
 */
#include "game/shop/MissionButtons.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/data/ContentFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionTable.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/GameMode.h"
#include "game/ui/SelectionMissionText.h"

#include <vector>

namespace veltrane {

void MissionButtons::describe(TypeBuilder<MissionButtons>& t) {
    using M = MissionButtons;
    t.field("mode", &M::mode)
        .field("button", &M::button)
        .field("mark", &M::mark)
        .field("name_prefix", &M::name_prefix)
        .field("first", &M::first)
        .field("across", &M::across)
        .field("down", &M::down)
        .field("rows", &M::rows)
        .field("anchor", &M::anchor)
        .field("tile_size", &M::tile_size)
        .field("label_font_size", &M::label_font_size)
        .field("heading", &M::heading);
}

namespace {

// The mode's lists of buttons and marks on the selection screen.
struct ModeLists {
    // Both pointers refer to lists inside the MyLevelSelection, so they are valid only as long as
    // it is. They stay null when the scene has no selection screen.
    MyLevelSelection::Objects* buttons;
    MyLevelSelection::Objects* marks;
};

// The default covers the campaign; build_list has turned unknown modes away before this is called.
ModeLists lists_of(MyLevelSelection& selection, int mode) {
    switch (mode) {
    case arcade_mode:
        return {&selection.arcade_Levels, &selection.arcade_LevelButtonsToBeAnimate};
    case brave_heart_mode:
        return {&selection.brave_Levels, &selection.brave_LevelButtonsToBeAnimate};
    default:
        return {&selection.Levels, &selection.LevelButtonsToBeAnimate};
    }
}

SceneObject* place_copy(Scene& scene, const SceneObject& original, std::string name,
                        SceneObject& parent) {
    SceneObject* copy = scene.add_root(Runtime::clone_tree(original, std::move(name)));
    copy->set_parent(&parent, false);
    return copy;
}

// Returns false with `error` set when a template is missing or the mode is unknown. Both checks
// come before any list is cleared or tile is made, so a refused container leaves nothing half
// built.
bool build_list(Scene& scene, SceneObject& container, const MissionButtons& list,
                MyLevelSelection* selection, const MissionTable& table, std::string& error) {
    const std::string where = "mission buttons on \"" + container.path() + "\": ";
    if (!list.button || !list.mark) {
        error = where + "a button and a mark template are needed";
        return false;
    }
    if (!find_game_mode(list.mode)) {
        error = where + "mode " + std::to_string(list.mode) + " is not a game mode";
        return false;
    }
    // Null when there is no heading or it lacks the component; the tiles are then built without
    // the binding that types the objective.
    const auto* heading_text =
        list.heading ? list.heading->get_component<SelectionMissionText>() : nullptr;
    ModeLists lists{};
    if (selection) {
        lists = lists_of(*selection, list.mode);
        // The lists end up holding just the tiles of this pass. A second container for the same
        // mode would therefore replace the entries of the first.
        lists.buttons->clear();
        lists.marks->clear();
    }
    // Guards the division and remainder below: a row count of 0 would divide by zero.
    const int rows = list.rows > 0 ? list.rows : 1;
    for (const MissionEntry& mission : table.missions(list.mode)) {
        const int i = mission.index;
        SceneObject* tile = place_copy(scene, *list.button.object,
                                       list.name_prefix + std::to_string(i + 1), container);
        if (auto* rect = tile->get_component<RectLayout>()) {
            rect->anchor_min = rect->anchor_max = rect->pivot = list.anchor;
            // Tiles run down a column before the next one starts. With 5 rows, index 7 gives
            // column 7 / 5 = 1 and row 7 % 5 = 2, so the tile sits at first + across + 2 * down.
            rect->anchored_position =
                list.first + list.across * float(i / rows) + list.down * float(i % rows);
            rect->size_delta = list.tile_size;
        }
        if (SceneObject* label = tile->find_child("Label"))
            if (auto* text = label->get_component<Text>()) {
                text->text = std::to_string(i + 1);
                text->font_size = list.label_font_size;
                if (auto* rect = label->get_component<RectLayout>())
                    rect->size_delta.x = list.tile_size.x;
            }
        SceneObject* mark = place_copy(scene, *list.mark.object, "Mark", *tile);
        if (SceneObject* soon = tile->find_child("Soon")) soon->set_active(!mission.authored);

        if (auto* click = tile->get_component<Button>()) {
            // Drops whatever bindings came with the template, so that a click runs just the ones
            // added here.
            click->on_click.clear();
            if (selection) {
                Ref<SceneObject> target(&selection->object());
                // The selection's operations take the mission number counted from 1, while
                // mission_heading below takes the index counted from 0. Mission index 4 is sent as
                // 5 here and as 4 there.
                click->on_click.push_back(
                    {target, "MyLevelSelection", "set_level_number", OpArg(i + 1)});
                // Only the campaign list moves a mark of its own when a mission is picked.
                if (list.mode == campaign_mode)
                    click->on_click.push_back(
                        {target, "MyLevelSelection", "LevelAnimate", OpArg(i + 1)});
            }
            if (heading_text)
                click->on_click.push_back({list.heading, heading_text->type().name,
                                           "mission_heading", OpArg(mission.index)});
        }
        // A locked tile's button does nothing; the tap itself still asks what would open it.
        if (auto* taps = tile->get_component<PointerEvents>(); taps && selection) {
            taps->on_pointer_click.clear();
            taps->on_pointer_click.push_back({Ref<SceneObject>(&selection->object()),
                                              "MyLevelSelection", "locked_mission_tapped",
                                              OpArg(i + 1)});
        }
        // Tiles are appended in table order. MyLevelSelection treats position i as mission index i
        // when it paints and locks, so both lists must keep that order.
        if (selection) {
            lists.buttons->push_back(Ref<SceneObject>(tile));
            lists.marks->push_back(Ref<SceneObject>(mark));
        }
    }
    return true;
}

} // namespace

// Collects the containers first and builds afterwards, because building adds objects to the scene
// that the visit is still walking. The first MyLevelSelection found serves all the containers;
// without one the tiles are still made, but have no binding that chooses a mission.
bool MissionButtons::build_scene(Scene& scene, std::string& error) {
    std::vector<SceneObject*> containers;
    MyLevelSelection* selection = nullptr;
    scene.visit([&](SceneObject& o) {
        if (o.get_component<MissionButtons>()) containers.push_back(&o);
        if (!selection) selection = o.get_component<MyLevelSelection>();
    });
    // Returns before the mission table is asked for, so a scene without mission lists does not
    // depend on the table loading.
    if (containers.empty()) return true;
    const MissionTable* table = MissionTable::current(&error);
    if (!table) return false;
    for (SceneObject* container : containers)
        if (!build_list(scene, *container, *container->get_component<MissionButtons>(), selection,
                        *table, error))
            return false;
    return true;
}

VELTRANE_REGISTER(MissionButtons)

} // namespace veltrane
