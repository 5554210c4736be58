/*
 * Counts a time limit down, shows it as minutes and seconds, and fails the mission when it runs
 * out. awake looks up the timer and starts Countdown, which repeats each second and lowers time;
 * update derives the display from time on each frame and reports the failure once.
 */
#include "game/levels/Level36Work.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"

namespace veltrane {

void Level36Work::describe(TypeBuilder<Level36Work>& t) {
    using L = Level36Work;
    t.field("flag", &L::flag)
        .field("Timer", &L::Timer)
        .field("time", &L::time)
        .field("minutes", &L::minutes)
        .field("seconds", &L::seconds)
        .field("timeText", &L::timeText)
        .field("TimeFlag", &L::TimeFlag)
        .op("Countdown", &L::Countdown);
}

std::string Level36Work::display(std::int32_t minutes, std::int32_t seconds) {
    const char* colon = seconds >= 1 && seconds <= 9 ? ":0" : ":";
    return std::to_string(minutes) + colon + std::to_string(seconds);
}

// The timer is the child at index 13, so the order of the panel's children matters. If the panel
// is not found, a Timer set beforehand is kept, and the countdown runs either way.
void Level36Work::awake() {
    // The controls are hidden during the briefing, so the timer is reached by its path.
    if (SceneObject* panel = Runtime::find_path("Canvas Of Panels/Controller Panel"))
        Timer = ref(panel->child(13));
    if (Timer) Timer->set_active(true);
    invoke_repeating("Countdown", 1, 1);
}

void Level36Work::Countdown() {
    const EnemyCounter* counter = mission::enemy_counter();
    if (!counter || counter->TotalEnemies == 0) {
        // Ends the ticking for good, as nothing here starts it again; time keeps its last value.
        cancel_invoke("Countdown");
        return;
    }
    if (TimeFlag) --time;
}

void Level36Work::update() {
    // For example, a time of 125 gives 2 minutes and 5 seconds.
    minutes = time / 60;
    seconds = time % 60;
    if (Timer)
        if (SceneObject* face = Timer->child(0))
            if (Text* text = face->get_component<Text>()) text->text = display(minutes, seconds);
    if (time <= 0 && TimeFlag) {
        // Makes the failure a single event and also stops Countdown from taking time below 0.
        TimeFlag = false;
        if (GameStat* stat = mission::game_stat()) stat->FailFun5();
    }
}

VELTRANE_REGISTER(Level36Work)

} // namespace veltrane
