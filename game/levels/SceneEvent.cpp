#include "game/levels/SceneEvent.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace veltrane {

void SceneEvent::describe(TypeBuilder<SceneEvent>& t) {
    t.field("Arriving", &SceneEvent::Arriving)
        .field("Receiver", &SceneEvent::Receiver)
        .field("Operation", &SceneEvent::Operation)
        .field("Argument", &SceneEvent::Argument)
        .field("once", &SceneEvent::once);
}

void SceneEvent::on_enable() {
    if (!Arriving) fire();
}

void SceneEvent::on_trigger_enter(Collider& other) {
    if (!Arriving) return;
    // The head box or the body capsule: either part of the character counts.
    for (const SceneObject* o = &other.object(); o; o = o->parent())
        if (o == Arriving.get()) {
            fire();
            return;
        }
}

void SceneEvent::fire() {
    if (fired_ && once) return;
    SceneObject* receiver = Receiver.get();
    if (!receiver || Operation.empty()) return;
    fired_ = true;
    const OpArg arg = Argument.empty() ? OpArg{} : OpArg{Argument};
    // Copied: an operation may add or remove components of its object.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : receiver->components())
        targets.emplace_back(c.get());
    for (const Ref<Behaviour>& c : targets)
        if (c) Runtime::call(*c, Operation, arg);
}

VELTRANE_REGISTER(SceneEvent)

} // namespace veltrane
