/*
 * Turns queued pointer events and scripted actions into calls on interface elements. One shared
 * state holds the element each live pointer went down on, the waiting actions and the touch being
 * delivered. In a step, process handles the pointer events, then the actions, then keyboard
 * navigation. The touch calls go through the Input queue and so through hit testing, while press,
 * release and the slider and scroll bar calls join the action queue and reach their element
 * directly. Bindings run in the middle of this and may destroy elements or queue more, so the code
 * works on copies and checked references.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/ContextSlot.h"
#include "engine/core/Contract.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/detail/EventSystemState.h"

#include <algorithm>

namespace veltrane {
namespace {

using State = detail::EventSystemState;
using Action = State::Action;
using Pointer = State::Pointer;

// The state lives in the engine context, so a call without one breaks the contract below.
State& state() {
    State* s = detail::ContextSlot<State>::get();
    VELTRANE_EXPECTS(s, "the event system is used while the engine context lives");
    return *s;
}

// Names the touch behind the pointer-down or pointer-up bindings that run in its scope.
class Delivering {
public:
    // Saves the previous id and restores it at scope end, so a nested delivery does not wipe the
    // outer one's.
    explicit Delivering(int id) : saved_(state().delivering) { state().delivering = id; }
    ~Delivering() { state().delivering = saved_; }
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;

private:
    std::optional<int> saved_;
};

// Covers only the component's own switch; callers test separately whether the object is active in
// the hierarchy.
bool is_on(const Behaviour* b) {
    return b && b->enabled();
}

// Each step looks the element up again: a binding may have hidden or destroyed it.
void deliver_down(const Ref<SceneObject>& element, Vec2 point) {
    // The selectable reacts first, then the pointer-down bindings. A null element, from a touch on
    // nothing, ends here.
    if (!element || !element->active_in_hierarchy()) return;
    if (auto* s = element->get_component<Selectable>(); is_on(s)) s->on_pointer_down(point);
    if (!element || !element->active_in_hierarchy()) return;
    if (auto* p = element->get_component<PointerEvents>(); is_on(p))
        invoke_bindings(p->on_pointer_down);
}

// Drags reach only the selectable; there are no drag bindings to run.
void deliver_drag(const Ref<SceneObject>& element, Vec2 point) {
    if (!element || !element->active_in_hierarchy()) return;
    if (auto* s = element->get_component<Selectable>(); is_on(s)) s->on_pointer_drag(point);
}

void deliver_up(const Ref<SceneObject>& element, Vec2 point) {
    if (!element || !element->active_in_hierarchy()) return;
    if (auto* s = element->get_component<Selectable>(); is_on(s)) s->on_pointer_up(point);
    if (!element || !element->active_in_hierarchy()) return;
    if (auto* p = element->get_component<PointerEvents>(); is_on(p))
        invoke_bindings(p->on_pointer_up);
}

// The same two stages as for down and up: first the selectable, such as a button running its click
// bindings, then the element's own pointer-click bindings.
void deliver_click(const Ref<SceneObject>& element) {
    if (!element || !element->active_in_hierarchy()) return;
    if (auto* s = element->get_component<Selectable>(); is_on(s)) s->on_pointer_click();
    if (!element || !element->active_in_hierarchy()) return;
    if (auto* p = element->get_component<PointerEvents>(); is_on(p))
        invoke_bindings(p->on_pointer_click);
}

void handle(const PointerEvent& e) {
    State& s = state();
    // Events arrive in pixels, while hit tests and elements work in reference-screen units.
    const Vec2 point = ui::Screen::to_reference(e.position);
    auto it = std::find_if(s.pointers.begin(), s.pointers.end(),
                           [&](const Pointer& p) { return p.id == e.id; });
    switch (e.kind) {
    case PointerEvent::Kind::Down: {
        Ref<SceneObject> receiver(UiTree::hit_test(point).receiver);
        // A second down with a known id replaces the receiver, so an id has one entry at most. A
        // touch on nothing is stored with a null receiver, and its later moves do nothing.
        if (it != s.pointers.end())
            it->receiver = receiver;
        else
            s.pointers.push_back({e.id, receiver});
        const Delivering scope(e.id);
        deliver_down(receiver, point);
        break;
    }
    case PointerEvent::Kind::Move:
        // The drag goes to the element the pointer went down on, even when the pointer has left
        // it.
        if (it != s.pointers.end()) deliver_drag(it->receiver, point);
        break;
    case PointerEvent::Kind::Up:
    case PointerEvent::Kind::Cancel: {
        // A lift without a recorded down, for instance after reset, is ignored.
        if (it == s.pointers.end()) break;
        // Copied and erased before any binding runs: a binding may call reset, which clears the
        // list and would leave the iterator dangling.
        const Ref<SceneObject> receiver = it->receiver;
        s.pointers.erase(it);
        {
            // The inner block ends this scope before the click, so delivering_pointer no longer
            // names this touch while click bindings run.
            const Delivering scope(e.id);
            deliver_up(receiver, point);
        }
        // A lift over the element it went down on is a click; a lost pointer never is.
        if (e.kind == PointerEvent::Kind::Up && receiver &&
            UiTree::hit_test(point).receiver == receiver.get())
            deliver_click(receiver);
        break;
    }
    }
}

void run(const Action& a) {
    switch (a.kind) {
    case Action::Kind::Press:
    case Action::Kind::Release: {
        if (!a.element) return;
        // An element that is not under a canvas has no rectangle; it still gets the press or
        // release, at the point {0, 0}.
        const Vec2 point = EventSystem::centre_of(*a.element).value_or(Vec2{0, 0});
        if (a.kind == Action::Kind::Press)
            deliver_down(a.element, point);
        else
            deliver_up(a.element, point);
        break;
    }
    case Action::Kind::SliderValue:
    case Action::Kind::SliderStep:
    case Action::Kind::ScrollbarValue: {
        Selectable* c = a.control.get();
        // Checked when the action runs, not when it was queued, since the control may have been
        // destroyed or switched off in between.
        if (!c || !c->interactable || !c->is_active_and_enabled()) return;
        if (auto* slider = dynamic_cast<Slider*>(c))
            slider->set_value(a.kind == Action::Kind::SliderStep ? slider->value() + a.value
                                                                 : a.value);
        else if (auto* bar = dynamic_cast<Scrollbar*>(c))
            bar->set_value(a.value);
        break;
    }
    }
}

template <class F> bool any_binding(const std::vector<Binding>& list, F&& match) {
    return std::any_of(list.begin(), list.end(), match);
}

// Looks through the binding lists of the object's components for one that calls the operation,
// derived classes included (Binding::calls).
bool has_binding(const SceneObject& o, std::string_view type, std::string_view op) {
    auto match = [&](const Binding& b) { return b.calls(type, op); };
    for (const auto& c : o.components()) {
        const Behaviour* b = c.get();
        if (auto* button = dynamic_cast<const Button*>(b);
            button && any_binding(button->on_click, match))
            return true;
        if (auto* slider = dynamic_cast<const Slider*>(b);
            slider && any_binding(slider->on_value_changed, match))
            return true;
        if (auto* bar = dynamic_cast<const Scrollbar*>(b);
            bar && any_binding(bar->on_value_changed, match))
            return true;
        if (auto* toggle = dynamic_cast<const Toggle*>(b);
            toggle && any_binding(toggle->on_value_changed, match))
            return true;
        if (auto* p = dynamic_cast<const PointerEvents*>(b);
            p && (any_binding(p->on_pointer_down, match) || any_binding(p->on_pointer_up, match) ||
                  any_binding(p->on_pointer_click, match)))
            return true;
    }
    return false;
}

} // namespace

void EventSystem::install() {}

// Keyboard navigation is reset along with the pointers, actions and delivering id.
void EventSystem::reset() {
    State& s = state();
    s.pointers.clear();
    s.actions.clear();
    s.delivering.reset();
    KeyboardNavigation::reset();
}

std::optional<int> EventSystem::delivering_pointer() {
    return state().delivering;
}

void EventSystem::process() {
    State& s = state();
    // Copies: bindings may queue new input or actions, which belong to the next step.
    const std::vector<PointerEvent> events = Input::pointer_events();
    for (const PointerEvent& e : events)
        handle(e);
    // Swapping empties the shared queue before the first action runs, so an action queued by a
    // binding lands in the fresh list and waits.
    std::vector<Action> actions;
    actions.swap(s.actions);
    for (const Action& a : actions)
        run(a);
    KeyboardNavigation::process();
}

SceneObject* EventSystem::element_at(Vec2 point) {
    return UiTree::hit_test(point).element;
}
SceneObject* EventSystem::receiver_at(Vec2 point) {
    return UiTree::hit_test(point).receiver;
}

std::optional<Vec2> EventSystem::centre_of(const SceneObject& element) {
    auto r = UiTree::rect_of(element);
    if (!r) return std::nullopt;
    return Vec2{r->x + r->width / 2, r->y + r->height / 2};
}

// Remembers the first match as a fallback while searching on for an active one. Once that is
// found, further objects are no longer examined.
SceneObject* EventSystem::find_bound(std::string_view type, std::string_view op) {
    Scene* scene = Runtime::active_scene();
    if (!scene) return nullptr;
    SceneObject* first = nullptr;
    SceneObject* first_active = nullptr;
    scene->visit([&](SceneObject& o) {
        if (first_active) return false;
        if (has_binding(o, type, op)) {
            if (!first) first = &o;
            if (o.active_in_hierarchy()) first_active = &o;
        }
        return true;
    });
    return first_active ? first_active : first;
}

void EventSystem::tap_at(Vec2 point) {
    // The inner call queues the down and yields the id, so the up is queued after it for the same
    // touch.
    touch_up_at(touch_down_at(point), point);
}

bool EventSystem::tap(const SceneObject& element) {
    auto centre = centre_of(element);
    if (!centre) return false;
    tap_at(*centre);
    return true;
}

int EventSystem::touch_down_at(Vec2 point) {
    const int id = Input::unused_pointer_id();
    Input::queue_pointer_down(id, ui::Screen::to_pixels(point));
    return id;
}

void EventSystem::touch_move_to(int id, Vec2 point) {
    Input::queue_pointer_move(id, ui::Screen::to_pixels(point));
}
void EventSystem::touch_up_at(int id, Vec2 point) {
    Input::queue_pointer_up(id, ui::Screen::to_pixels(point));
}

namespace {
// The queue is drained by process, which Input runs in its step, so Input is installed before the
// action is added.
void enqueue(Action a) {
    Input::install();
    state().actions.push_back(std::move(a));
}
} // namespace

void EventSystem::press(SceneObject& element) {
    // Held as a reference rather than a pointer, so run can tell when the element is gone.
    enqueue({Action::Kind::Press, ref(&element), nullptr});
}
void EventSystem::release(SceneObject& element) {
    enqueue({Action::Kind::Release, ref(&element), nullptr});
}
void EventSystem::drag_slider(Slider& slider, float value) {
    enqueue({Action::Kind::SliderValue, nullptr, ref(&slider), value});
}
void EventSystem::step_slider(Slider& slider, float by) {
    enqueue({Action::Kind::SliderStep, nullptr, ref(&slider), by});
}
void EventSystem::drag_scrollbar(Scrollbar& scrollbar, float value) {
    enqueue({Action::Kind::ScrollbarValue, nullptr, ref(&scrollbar), value});
}

} // namespace veltrane
