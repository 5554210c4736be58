#pragma once
// Small lookups the mission classes share: the mode and mission being played, the central
// script object and its components, checked list access and saturating counts. Every lookup
// may come back empty; callers skip their step then, as the game expects.
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace veltrane {

class SceneObject;
class GameStat;
class EnemyCounter;
class LevelAIScript;

namespace mission {

inline constexpr std::string_view central_object = "Dorvan Script";

// MyLevelSelection::game_mode_number.
int game_mode();
// The stored index of the current mode's selected mission, as stored (no clamp).
int level_index();
// The campaign key `level_num`, which many rules read whatever the mode.
int campaign_level();

// The component on `Dorvan Script`, else the published instance.
GameStat* game_stat();
EnemyCounter* enemy_counter();
LevelAIScript* level_ai();

// Shows or hides an object when it is there.
void show(const Ref<SceneObject>& object, bool shown);

// The element at `index`, or null when the index lies outside the list.
template <class T> const T* at(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)]
                                                               : nullptr;
}

// Coin and counter arithmetic stays inside int32.
int32_t saturating_add(int32_t a, int32_t b);

} // namespace mission
} // namespace veltrane
