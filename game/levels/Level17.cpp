/*
 * Plays the getting-out scene as a chain of delayed calls, each step changing what is shown and
 * scheduling the next by its registered name. Counted from start, the door moves at 1.5 s, the
 * first figure is swapped at 4.5 s and the second at 7.5 s. No step checks the mission's state
 * before going on.
 */
#include "game/levels/Level17.h"

#include "engine/anim/RotationTween.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/RotateTyre.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_briefing_script.h"
#include "game/weapon/level_loading.h"

#include <algorithm>

namespace veltrane {

void Level17::describe(TypeBuilder<Level17>& t) {
    // The op names are the strings passed to invoke, so a rename has to be made in both places.
    t.field("Smoke", &Level17::Smoke)
        .field("Tyre", &Level17::Tyre)
        .field("Target1", &Level17::Target1)
        .field("Target2", &Level17::Target2)
        .field("Target1_2", &Level17::Target1_2)
        .field("Target2_2", &Level17::Target2_2)
        .field("Door", &Level17::Door)
        .field("Path", &Level17::Path)
        .field("RedImage", &Level17::RedImage)
        .op("open_door", &Level17::open_door)
        .op("first_out", &Level17::first_out)
        .op("second_out", &Level17::second_out);
}

// Runs at the first switch-on, which is the shot at the car.
void Level17::start() {
    mission::show(RedImage, false);
    if (Tyre) {
        // Touches the first four children at most, and fewer when the object has fewer, so
        // child(i) stays in range.
        for (size_t i = 0; i < std::min<size_t>(4, Tyre->child_count()); ++i)
            if (auto* spin = Tyre->child(i)->get_component<RotateTyre>()) spin->set_enabled(false);
    }
    if (auto loader = mission_briefing_script::instance) mission::show(loader->TargetText, false);
    if (auto loading = level_loading::instance) mission::show(loading->level17_text, true);
    invoke("open_door", door_delay);
}

void Level17::open_door() {
    if (Door)
        if (auto* door = Door->get_component<RotationTween>()) door->play_forward();
    mission::show(Target1, true);
    invoke("first_out", step_delay);
}

// Hiding Target1 and showing Target1_2 in the same call keeps the first passenger from appearing
// twice.
void Level17::first_out() {
    mission::show(Target1, false);
    mission::show(Target1_2, true);
    mission::show(Target2, true);
    invoke("second_out", step_delay);
}

void Level17::second_out() {
    mission::show(Target2, false);
    mission::show(Target2_2, true);
}

VELTRANE_REGISTER(Level17)

} // namespace veltrane
