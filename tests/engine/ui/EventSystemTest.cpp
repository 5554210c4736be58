/*
 * Checks which element receives a pointer when several overlap, and what buttons, toggles and
 * pointer bindings do with it. The tests build canvases, feed in taps or raw down, move, up and
 * cancel events, and read the calls from the recorder's journal. Raw events are queued and take
 * effect when a frame runs, in the order they were queued. Two questions are kept apart
 * throughout: which element is topmost at a point, and which one, that element or a parent,
 * handles the pointer there.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace veltrane;
using namespace veltrane::test;

namespace {

using Strings = std::vector<std::string>;
using Pointers = UiFixture;

// A button with an image over `r`, whose click calls Recorder.Say with its name.
Button* add_button(SceneObject* parent, const std::string& name, Rect r, Binding say) {
    SceneObject* o = UiFixture::element(parent, name, r);
    o->add_component<Image>();
    auto* b = o->add_component<Button>();
    // The binding came by value, so setting its argument leaves the caller's copy alone. The name
    // as argument lets the journal tell which button was clicked.
    say.arg = name;
    b->on_click = {say};
    return b;
}

} // namespace

TEST_F(Pointers, TheCanvasWithTheHigherSortingOrderIsOnTop) {
    SceneObject* front = canvas("Front", 5);
    SceneObject* back = canvas("Back", 1); // later in the hierarchy, drawn below
    add_button(front, "front", {0, 0, 200, 200}, calls("Say"));
    add_button(back, "back", {0, 0, 200, 200}, calls("Say"));
    tap({100, 100});
    EXPECT_EQ(entries(), Strings{"Recorder.Say front"});
    EXPECT_EQ(EventSystem::element_at({100, 100})->name, "front");
    // Dropping from 5 to 0 puts it below the other canvas at 1, and the next tap has to notice
    // without any rebuild call.
    front->get_component<Canvas>()->sorting_order = 0;
    journal().clear();
    tap({100, 100});
    EXPECT_EQ(entries(), Strings{"Recorder.Say back"});
}

TEST_F(Pointers, ALaterSiblingIsOnTopAndChildrenAreAboveTheirParent) {
    SceneObject* root = canvas("Canvas");
    Button* first = add_button(root, "first", {0, 0, 200, 200}, calls("Say"));
    add_button(root, "second", {100, 0, 200, 200}, calls("Say"));
    add_button(&first->object(), "child", {0, 0, 50, 50}, calls("Say"));
    // The first point lies in the overlap from x 100 to 200, where the later sibling wins. The
    // second is left of that and above the child's 50 units, so it reaches first. The third is
    // inside the child.
    tap({150, 100});
    tap({50, 100});
    tap({25, 25});
    EXPECT_EQ(entries(),
              (Strings{"Recorder.Say second", "Recorder.Say first", "Recorder.Say child"}));
    EXPECT_EQ(EventSystem::element_at({500, 500}), nullptr);
}

TEST_F(Pointers, AGraphicThatIsNoRaycastTargetLetsThePointerThroughAndAPlainOneBlocksIt) {
    SceneObject* root = canvas("Canvas");
    add_button(root, "below", {0, 0, 200, 200}, calls("Say"));
    SceneObject* overlay = element(root, "Scope overlay", {0, 0, 200, 200});
    auto* image = overlay->add_component<Image>();
    // Still drawn, but ignored when looking for what lies under the pointer.
    image->raycast_target = false;
    tap({100, 100});
    EXPECT_EQ(entries(), Strings{"Recorder.Say below"});
    image->raycast_target = true;
    journal().clear();
    tap({100, 100});
    EXPECT_EQ(entries(), Strings{}) << "the overlay takes the tap and has nothing to do with it";
    // The overlay is the topmost element but nothing on it or above it in the hierarchy handles a
    // click, hence no receiver. The button below is a sibling, so the tap is not handed on to it.
    EXPECT_EQ(EventSystem::element_at({100, 100}), overlay);
    EXPECT_EQ(EventSystem::receiver_at({100, 100}), nullptr);
    // Hidden, switched off or scaled to nothing, it no longer covers anything.
    for (int way = 0; way < 3; ++way) {
        journal().clear();
        if (way == 0) overlay->set_active(false);
        if (way == 1) image->set_enabled(false);
        if (way == 2) overlay->transform().set_local_scale({0, 0, 0});
        tap({100, 100});
        EXPECT_EQ(entries(), Strings{"Recorder.Say below"}) << way;
        // All three are restored on each round, so every way is tried alone.
        overlay->set_active(true);
        image->set_enabled(true);
        overlay->transform().set_local_scale({1, 1, 1});
    }
}

TEST_F(Pointers, ALabelPassesTheTapToItsButton) {
    SceneObject* root = canvas("Canvas");
    Button* b = add_button(root, "fire", {0, 0, 200, 100}, calls("Say"));
    Runtime::create_object("Label", &b->object())->add_component<Text>()->text = "FIRE";
    EXPECT_EQ(EventSystem::element_at({100, 50})->name, "Label");
    // The label is hit first but handles nothing, so the receiver is found by going up to its
    // parent.
    EXPECT_EQ(EventSystem::receiver_at({100, 50}), &b->object());
    tap({100, 50});
    EXPECT_EQ(entries(), Strings{"Recorder.Say fire"});
}

TEST_F(Pointers, ADisabledButtonSwallowsTheTapAndDoesNothing) {
    SceneObject* root = canvas("Canvas");
    add_button(root, "below", {0, 0, 200, 200}, calls("Say"));
    Button* breath = add_button(root, "breath", {0, 0, 200, 200}, calls("Say"));
    // A button that is not interactable still counts as the receiver: the tap ends there and
    // reaches neither its own binding nor the button below.
    breath->interactable = false;
    tap({100, 100});
    EXPECT_EQ(entries(), Strings{});
    EXPECT_FALSE(breath->is_pressed());
    EXPECT_EQ(breath->current_color(), breath->disabled_color);
    breath->interactable = true;
    tap({100, 100});
    EXPECT_EQ(entries(), Strings{"Recorder.Say breath"});
    // With its component switched off it takes nothing; its image still blocks.
    journal().clear();
    breath->set_enabled(false);
    tap({100, 100});
    EXPECT_EQ(entries(), Strings{});
    // Hidden, the tap reaches the button below.
    breath->object().set_active(false);
    tap({100, 100});
    EXPECT_EQ(entries(), Strings{"Recorder.Say below"});
}

TEST_F(Pointers, AClickNeedsTheLiftOverTheButtonItWentDownOn) {
    SceneObject* root = canvas("Canvas");
    Button* b = add_button(root, "fire", {0, 0, 100, 100}, calls("Say"));
    // Down and up are put in separate frames so that the pressed state can be seen in between.
    Input::queue_pointer_down(0, {50, 50});
    frames(1);
    EXPECT_TRUE(b->is_pressed());
    EXPECT_EQ(b->current_color(), b->pressed_color);
    // Lifting outside ends the press without a click.
    Input::queue_pointer_move(0, {500, 500});
    Input::queue_pointer_up(0, {500, 500});
    frames(1);
    EXPECT_FALSE(b->is_pressed());
    EXPECT_EQ(entries(), Strings{});
    // Sliding off and back within one press still clicks, because what counts is where the pointer
    // is when it lifts. All four events are handled in this one frame.
    Input::queue_pointer_down(0, {50, 50});
    Input::queue_pointer_move(0, {500, 500});
    Input::queue_pointer_move(0, {60, 60});
    Input::queue_pointer_up(0, {60, 60});
    frames(1);
    EXPECT_EQ(entries(), Strings{"Recorder.Say fire"});
}

TEST_F(Pointers, PointerDownAndUpBindingsFollowOnePointer) {
    SceneObject* root = canvas("Canvas");
    SceneObject* pad = element(root, "look_touch_pad", {0, 0, 1280, 720});
    // Fully transparent, yet it still takes the pointer: alpha plays no part in hit testing.
    pad->add_component<Image>()->color = {1, 1, 1, 0};
    auto* events = pad->add_component<PointerEvents>();
    events->on_pointer_down = {calls("Flag", true)};
    events->on_pointer_up = {calls("Flag", false)};
    events->on_pointer_click = {calls("Note")};
    // Added after the pad, so it lies on top where the two overlap.
    add_button(root, "fire", {1100, 100, 100, 100}, calls("Say"));

    // A drag that starts on the pad and ends over the fire button: up, but no click anywhere.
    Input::queue_pointer_down(0, {600, 400});
    frames(1);
    EXPECT_EQ(entries(), Strings{"Recorder.Flag true"});
    Input::queue_pointer_move(0, {1150, 150});
    frames(1);
    Input::queue_pointer_up(0, {1150, 150});
    frames(1);
    // The element that took the down also gets the up, wherever the pointer has gone. The fire
    // button never saw the down, so it does not click.
    EXPECT_EQ(entries(), (Strings{"Recorder.Flag true", "Recorder.Flag false"}));

    // A second finger on the fire button while the first holds the pad.
    journal().clear();
    Input::queue_pointer_down(0, {600, 400});
    Input::queue_pointer_down(1, {1150, 150});
    Input::queue_pointer_up(1, {1150, 150});
    frames(1);
    // Pointers are followed by their id: finger 1 completes its own click while finger 0 still
    // holds the pad, so no "Flag false" appears yet.
    EXPECT_EQ(entries(), (Strings{"Recorder.Flag true", "Recorder.Say fire"}));
    journal().clear();
    Input::queue_pointer_cancel(0);
    frames(1);
    EXPECT_EQ(entries(), Strings{"Recorder.Flag false"}) << "a lost pointer lifts but never clicks";

    journal().clear();
    tap({600, 400});
    // A full tap gives down, up and click in that order.
    EXPECT_EQ(entries(), (Strings{"Recorder.Flag true", "Recorder.Flag false", "Recorder.Note"}));
}

TEST_F(Pointers, ScriptedPressAndReleaseReachTheElementEvenWhenCovered) {
    SceneObject* root = canvas("Canvas");
    SceneObject* pad = element(root, "pad", {0, 0, 400, 400});
    auto* events = pad->add_component<PointerEvents>();
    events->on_pointer_down = {calls("Flag", true)};
    events->on_pointer_up = {calls("Flag", false)};
    element(root, "cover", {0, 0, 400, 400})->add_component<Image>();
    // press() and release() address the element directly and skip the search for what is on top,
    // so neither the cover nor the pad's lack of an image matters.
    EventSystem::press(*pad);
    EXPECT_EQ(entries(), Strings{}) << "queued for the next input step";
    frames(1);
    EventSystem::release(*pad);
    frames(1);
    EXPECT_EQ(entries(), (Strings{"Recorder.Flag true", "Recorder.Flag false"}));
    journal().clear();
    // tap() goes through the normal search at the element's position. It returns true even though
    // the cover then takes the tap, so the result does not prove that the element was reached.
    ASSERT_TRUE(EventSystem::tap(*pad));
    frames(1);
    EXPECT_EQ(entries(), Strings{}) << "a tap lands on the cover";
    pad->set_active(false);
    // An inactive element gets nothing, not even from a scripted press.
    EventSystem::press(*pad);
    frames(1);
    EXPECT_EQ(entries(), Strings{});
}

TEST_F(Pointers, ADisabledCanvasHidesItsElementsAndANestedCanvasCanSortOnItsOwn) {
    SceneObject* base = canvas("Base", 0);
    SceneObject* over = canvas("Over", 3);
    add_button(over, "over", {0, 0, 100, 100}, calls("Say"));
    // Until it overrides sorting, the nested canvas ranks with its parent at 0 and so stays below
    // "over" at 3, whatever its place in the hierarchy.
    SceneObject* popup_holder = Runtime::create_object("Popup", base);
    auto* popup = popup_holder->add_component<Canvas>();
    add_button(popup_holder, "popup", {0, 0, 100, 100}, calls("Say"));
    tap({50, 50});
    EXPECT_EQ(entries(), Strings{"Recorder.Say over"});
    popup->override_sorting = true;
    popup->sorting_order = 10;
    tap({50, 50});
    // Switching the popup's canvas off uncovers "over" again. With that one off too, the last of
    // the four taps finds nothing, which leaves three entries.
    popup->set_enabled(false);
    tap({50, 50});
    over->get_component<Canvas>()->set_enabled(false);
    tap({50, 50});
    EXPECT_EQ(entries(), (Strings{"Recorder.Say over", "Recorder.Say popup", "Recorder.Say over"}));
}

TEST_F(Pointers, AToggleFlipsOnATapAndShowsItsMark) {
    SceneObject* root = canvas("Canvas");
    SceneObject* o = element(root, "music", {0, 0, 100, 100});
    o->add_component<Image>();
    auto* toggle = o->add_component<Toggle>();
    SceneObject* mark = Runtime::create_object("Check", o);
    toggle->graphic = ref(mark);
    // Bound without an argument: the toggle passes its new value. It starts switched on, so the
    // first tap reports false and hides the mark.
    toggle->on_value_changed = {calls("Flag")};
    tap({50, 50});
    EXPECT_FALSE(toggle->is_on());
    EXPECT_FALSE(mark->active_self());
    tap({50, 50});
    EXPECT_EQ(entries(), (Strings{"Recorder.Flag false", "Recorder.Flag true"}));
    EXPECT_TRUE(mark->active_self());
}

TEST_F(Pointers, FindBoundPrefersAnActiveElement) {
    SceneObject* root = canvas("Canvas");
    Button* hidden = add_button(root, "old fire", {0, 0, 10, 10}, calls("Note"));
    // Replaces the binding set by add_button, which carries the name as an argument, while Note
    // takes none.
    hidden->on_click = {calls("Note")};
    hidden->object().set_active(false);
    EXPECT_EQ(EventSystem::find_bound("Recorder", "Note"), &hidden->object())
        << "only one: the hidden one";
    Button* shown = add_button(root, "fire", {0, 0, 10, 10}, calls("Note"));
    shown->on_click = {calls("Note")};
    SceneObject* slider = element(root, "zoom", {0, 0, 10, 10});
    slider->add_component<Slider>()->on_value_changed = {calls("Value")};
    // The hidden button comes first in the hierarchy, so a plain first match would return the
    // wrong one.
    EXPECT_EQ(EventSystem::find_bound("Recorder", "Note"), &shown->object());
    EXPECT_EQ(EventSystem::find_bound("Recorder", "Value"), slider);
    // No element here is bound to Say, so the result is null.
    EXPECT_EQ(EventSystem::find_bound("Recorder", "Say"), nullptr);
    EXPECT_EQ(*EventSystem::centre_of(*slider), (Vec2{5, 5}));
}
