#pragma once
// What the event system holds between frames, kept by the engine context (engine/EngineContext.h).
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

#include <optional>
#include <vector>

namespace veltrane::detail {

struct EventSystemState {
    // A touch and the element its press went to.
    struct Pointer {
        int id;
        Ref<SceneObject> receiver;
    };
    // A press, release or slider move queued for the next input step.
    struct Action {
        enum class Kind { Press, Release, SliderValue, SliderStep, ScrollbarValue } kind;
        Ref<SceneObject> element;
        Ref<Selectable> control;
        float value = 0;
    };

    std::vector<Pointer> pointers;
    std::vector<Action> actions;
    std::optional<int> delivering;
};

} // namespace veltrane::detail
