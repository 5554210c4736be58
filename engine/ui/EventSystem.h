#pragma once
// Gives each pointer to the interface element it lands on (UiTree::hit_test) and follows it
// until it is lifted: pointer-down, drag (sliders and scroll bars follow it), pointer-up on the
// element it went down on, and a click when it is lifted over that element again. Runs in every
// input step, right after the input queue is applied, on the pointer events of that step in
// order; it listens to Input from the start of the process.
//
// The scenario runner and tests act as a player would through the queueing calls below; they
// take effect in the next input step.
#include "engine/math/Math.h"

#include <optional>
#include <string_view>

namespace veltrane {

class SceneObject;
class Slider;
class Scrollbar;

class EventSystem {
public:
    // Nothing to do: the engine context delivers pointer events at start-up. Kept for callers
    // written before.
    static void install();
    // Forgets every pointer and every queued action.
    static void reset();

    // What lies where, now (reference-screen units, origin bottom-left).
    // The topmost element that catches pointers at `point`; null over nothing.
    static SceneObject* element_at(Vec2 point);
    // The element that would take a pointer at `point`; null when nothing would, also when a
    // plain image or text on top only blocks it.
    static SceneObject* receiver_at(Vec2 point);
    // The centre of an element's rectangle, shown or not; empty when it is not under a canvas.
    static std::optional<Vec2> centre_of(const SceneObject& element);
    // The first element in hierarchy order with a binding that calls `type`.`op` (a button's
    // click, pointer events, a slider's, scroll bar's or toggle's value change): an active one
    // if there is one, otherwise the first of all.
    static SceneObject* find_bound(std::string_view type, std::string_view op);

    // A player's actions, queued for the next input step.
    // A tap (down and up in one frame) at `point`, through the input queue as touch input.
    static void tap_at(Vec2 point);
    // A tap at the centre of `element`: whatever is topmost there takes it. False when the
    // element is not under a canvas (nothing is queued).
    static bool tap(const SceneObject& element);
    // A touch that goes down at `point` and is moved and lifted later by its id (a drag spans
    // frames: queue one step, run a frame, queue the next). Returns the id.
    static int touch_down_at(Vec2 point);
    static void touch_move_to(int id, Vec2 point);
    static void touch_up_at(int id, Vec2 point);
    // Pointer down or up delivered to `element` itself, whatever lies on top of it; ignored
    // when it is inactive by then. No click follows.
    static void press(SceneObject& element);
    static void release(SceneObject& element);
    // Moves a slider or scroll bar to `value` as a drag would: nothing happens when it is not
    // interactable or not active by then; otherwise clamped, and value-changed bindings run.
    static void drag_slider(Slider& slider, float value);
    // Moves a slider by `by` from wherever it stands when the step runs, so steps queued in the
    // same frame add up (the mouse wheel's notches).
    static void step_slider(Slider& slider, float by);
    static void drag_scrollbar(Scrollbar& scrollbar, float value);

    // The touch whose pointer-down or pointer-up is being delivered while its bindings run;
    // none outside that (a press or release queued for an element, a button's click).
    static std::optional<int> delivering_pointer();

    // The event system's part of the input step; Input runs it after applying each queue.
    static void process();
};

} // namespace veltrane
