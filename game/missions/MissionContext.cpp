/*
 * Answers which mission is being played and finds the central object's components, so that mission
 * classes need not repeat the lookups and null checks.
 */
#include "game/missions/MissionContext.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/LevelAIScript.h"
#include "game/outcome/GameStat.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/GameMode.h"

#include <limits>

namespace veltrane::mission {

int game_mode() {
    return MyLevelSelection::game_mode_number;
}

int level_index() {
    const GameMode* mode = find_game_mode(game_mode());
    // The mode's entry names the key that holds its index; an unknown mode gives 0, the same as a
    // first mission.
    return mode ? Prefs::get_int(mode->selected_mission) : 0;
}

int campaign_level() {
    return Prefs::get_int(keys::level_num);
}

namespace {
template <class T> T* on_central_object(const Ref<T>& fallback) {
    // A missing object and an object without the component both fall through to the published
    // instance, which may itself be empty.
    if (SceneObject* central = Runtime::find(central_object))
        if (T* c = central->get_component<T>()) return c;
    return fallback.get();
}
} // namespace

GameStat* game_stat() {
    return on_central_object(GameStat::instance);
}
EnemyCounter* enemy_counter() {
    return on_central_object(EnemyCounter::instance);
}
LevelAIScript* level_ai() {
    return on_central_object(LevelAIScript::instance);
}

void show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->set_active(shown);
}

int32_t saturating_add(int32_t a, int32_t b) {
    // Summed in 64 bits, where two int32 values cannot overflow: 2147483647 + 1 becomes 2147483648
    // and is cut back to 2147483647.
    const int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

} // namespace veltrane::mission
