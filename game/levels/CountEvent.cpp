/*
 * Polls the mission's enemy counter each frame and, once it has dropped far enough, calls a named
 * operation on the receiver's components. Until counter, receiver and operation name are all
 * there, the cue stays pending.
 */
#include "game/levels/CountEvent.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"

#include <vector>

namespace veltrane {

void CountEvent::describe(TypeBuilder<CountEvent>& t) {
    t.field("AtMost", &CountEvent::AtMost)
        .field("Receiver", &CountEvent::Receiver)
        .field("Operation", &CountEvent::Operation);
}

void CountEvent::update() {
    const EnemyCounter* counter = mission::enemy_counter();
    SceneObject* receiver = Receiver.get();
    // With `AtMost` 2, a count going 4, 3, 2 fires at 2.
    if (fired_ || !counter || !receiver || Operation.empty() || counter->TotalEnemies > AtMost)
        return;
    fired_ = true;
    // Copied: an operation may add or remove components of its object.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : receiver->components())
        targets.emplace_back(c.get());
    // Tested again at its turn, as an earlier operation may have destroyed this component.
    for (const Ref<Behaviour>& c : targets)
        if (c) Runtime::call(*c, Operation, {});
}

VELTRANE_REGISTER(CountEvent)

} // namespace veltrane
