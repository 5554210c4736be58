/*
 * Drives sliders and a scrollbar from code, from queued pointer input and through EventSystem's
 * scripted drags, and checks the value and what was reported. Each change of value runs the
 * bindings in on_value_changed, which call the fixture's Recorder, and that writes a line to the
 * journal the tests compare. Input is only queued when it is requested, so a frame must run before
 * its effect can be read. Tests that set up a range first may clear the journal, because a range
 * change can itself report a value.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiFixture.h"

using namespace veltrane;
using namespace veltrane::test;

namespace {

using Strings = std::vector<std::string>;

class Sliders : public UiFixture {
protected:
    // The base SetUp must come first: it creates the recorder that calls() points the binding at.
    // Clearing the journal last keeps anything logged during setup out of the expected entries.
    void SetUp() override {
        UiFixture::SetUp();
        root = canvas("Canvas");
        // 200 × 40 at (100, 100): a pointer at x = 150 is a quarter along from the left.
        SceneObject* o = element(root, "Zoom", {100, 100, 200, 40});
        o->add_component<Image>();
        slider = o->add_component<Slider>();
        slider->on_value_changed = {calls("Value")};
        journal().clear();
    }
    // A press at `from`, dragged to `to` in the next frame and lifted there in the one after.
    void drag(Vec2 from, Vec2 to) {
        // Each event gets its own frame, so the press and the move are handled as separate steps
        // and can each report a value.
        Input::queue_pointer_down(0, from);
        frames(1);
        Input::queue_pointer_move(0, to);
        frames(1);
        Input::queue_pointer_up(0, to);
        frames(1);
    }

    SceneObject* root = nullptr;
    Slider* slider = nullptr;
};

} // namespace

TEST_F(Sliders, ValuesFromCodeAreClampedAndRaiseValueChangedOnlyWhenTheyChange) {
    // The value starts at 0. Raising the top to -5 pulls it down and reports -5. The second -20 is
    // no change and stays silent, -100 stops at -40 and 3 stops at -5, which makes four entries.
    slider->set_min_value(-40);
    slider->set_max_value(-5);
    EXPECT_EQ(slider->value(), -5) << "0 is above the new range";
    slider->set_value(-20);
    slider->set_value(-20);
    slider->set_value(-100);
    slider->set_value(3);
    EXPECT_EQ(entries(), (Strings{"Recorder.Value -5", "Recorder.Value -20", "Recorder.Value -40",
                                  "Recorder.Value -5"}));
    // The value is at the top of its range: (-5 + 40) / 35 = 1.
    EXPECT_FLOAT_EQ(slider->normalized_value(), 1);
    journal().clear();
    slider->set_value_without_notify(-30);
    EXPECT_EQ(slider->value(), -30);
    EXPECT_EQ(entries(), Strings{});
}

TEST_F(Sliders, WholeNumbersRoundEveryValue) {
    slider->set_max_value(10);
    slider->set_whole_numbers(true);
    // Rounding comes before the comparison with the current value: 3.4 becomes 3 and 6.6 becomes
    // 7, and each is reported once as the rounded number.
    slider->set_value(3.4f);
    EXPECT_EQ(slider->value(), 3);
    slider->set_value(6.6f);
    EXPECT_EQ(slider->value(), 7);
    slider->set_value(7.2f); // rounds to the value it has: nothing to report
    EXPECT_EQ(entries(), (Strings{"Recorder.Value 3", "Recorder.Value 7"}));
}

TEST_F(Sliders, ANonInteractableSliderIgnoresDragsButTakesValuesFromCode) {
    slider->set_max_value(100);
    slider->interactable = false;
    drag({150, 120}, {250, 120});
    EXPECT_EQ(slider->value(), 0);
    // The scripted drag is only queued, so without the frame after it the value would still be 0
    // whether or not the slider ignored the drag.
    EventSystem::drag_slider(*slider, 40);
    frames(1);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(entries(), Strings{});
    slider->set_value(40);
    EXPECT_EQ(entries(), Strings{"Recorder.Value 40"});
}

TEST_F(Sliders, APressSetsTheValueUnderThePointerAndADragFollowsItInEveryDirection) {
    // The press and the end of the drag are screen points; the two floats are the values expected
    // after each. In the first row (150 - 100) / 200 is a quarter, so 25. The vertical rows
    // measure against the height: (110 - 100) / 40 is a quarter too. Reversed directions give the
    // complement, 75.
    struct DirectionCase {
        SlideDirection direction;
        Vec2 press, drag_to;
        float at_press, at_end;
    };
    // Rectangle (100, 100) to (300, 140); value range 0 to 100.
    const DirectionCase cases[] = {
        {SlideDirection::LeftToRight, {150, 120}, {250, 120}, 25, 75},
        {SlideDirection::RightToLeft, {150, 120}, {250, 120}, 75, 25},
        {SlideDirection::BottomToTop, {200, 110}, {200, 130}, 25, 75},
        {SlideDirection::TopToBottom, {200, 110}, {200, 130}, 75, 25},
        {SlideDirection::LeftToRight, {150, 120}, {900, 500}, 25, 100}, // dragged far past the end
    };
    slider->set_max_value(100);
    for (const DirectionCase& c : cases) {
        slider->direction = c.direction;
        // Each row starts from 50, a value no press gives, so that the press is always a change.
        // Without this, a row whose press matched the previous row's end would report only one
        // entry.
        slider->set_value_without_notify(50);
        journal().clear();
        Input::queue_pointer_down(0, c.press);
        frames(1);
        EXPECT_FLOAT_EQ(slider->value(), c.at_press) << int(c.direction);
        EXPECT_TRUE(slider->is_pressed());
        Input::queue_pointer_move(0, c.drag_to);
        frames(1);
        EXPECT_FLOAT_EQ(slider->value(), c.at_end) << int(c.direction);
        Input::queue_pointer_up(0, c.drag_to);
        frames(1);
        EXPECT_FALSE(slider->is_pressed());
        // The release happens at the last drag point and must not add a third entry.
        EXPECT_EQ(entries().size(), 2u) << "one value change each for the press and the drag";
    }
}

TEST_F(Sliders, ScriptedDragRunsBindingsWithTheClampedValueAndAFixedArgumentWins) {
    slider->set_min_value(-40);
    slider->set_max_value(-5);
    slider->set_whole_numbers(true);
    slider->on_value_changed.push_back(calls("Note"));
    slider->on_value_changed.push_back(calls("Value", 7));
    // The range changes above have already reported -5, so the journal is emptied before the drag.
    journal().clear();
    EventSystem::drag_slider(*slider, -22.6f);
    EXPECT_EQ(slider->value(), -5) << "queued for the next input step";
    frames(1);
    EXPECT_EQ(slider->value(), -23);
    // Bindings run in list order. The first has no argument of its own and receives -22.6 rounded
    // to -23, Note takes none, and the last keeps its fixed 7 whatever the slider's value.
    EXPECT_EQ(entries(), (Strings{"Recorder.Value -23", "Recorder.Note", "Recorder.Value 7"}));
}

TEST_F(Sliders, FillAndHandleAreAnchoredAtTheValue) {
    SceneObject* fill = Runtime::create_object("Fill", &slider->object());
    // With no extra size, the fill is exactly as large as the span between its anchors: 30 of 100
    // over 200 units gives 60. The handle's 10 units are centred on the value, at 100 + 60 = 160.
    fill->add_component<RectLayout>()->size_delta = {0, 0};
    SceneObject* handle = Runtime::create_object("Handle", &slider->object());
    handle->add_component<RectLayout>()->size_delta = {10, 0};
    slider->fill_rect = ref(fill);
    slider->handle_rect = ref(handle);
    slider->set_max_value(100);
    slider->set_value(30);
    // No frame runs between set_value and this read, so the rectangles must already follow the
    // value.
    const Rect f = *UiTree::rect_of(*fill);
    EXPECT_FLOAT_EQ(f.x, 100);
    EXPECT_FLOAT_EQ(f.width, 60);
    EXPECT_FLOAT_EQ(f.height, 40);
    const Rect h = *UiTree::rect_of(*handle);
    EXPECT_FLOAT_EQ(h.x + h.width / 2, 160);
    slider->direction = SlideDirection::RightToLeft;
    slider->set_value(80);
    // The fill now ends at the right edge: 300 - 0.8 × 200 = 140.
    EXPECT_FLOAT_EQ(UiTree::rect_of(*fill)->x, 140) << "grows from the right";
}

TEST_F(Sliders, AScrollbarHandleCentreFollowsThePointerAndSnapsToSteps) {
    // This bar lies well above the slider from SetUp, so a pointer at y = 310 does not touch that
    // slider.
    SceneObject* o = element(root, "Bar", {100, 300, 200, 20});
    o->add_component<Image>();
    auto* bar = o->add_component<Scrollbar>();
    bar->set_size(0.5f);
    bar->on_value_changed = {calls("Value")};
    // The handle spans half the bar, so its centre travels from x = 150 to x = 250.
    drag({200, 310}, {250, 310});
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_EQ(entries(), (Strings{"Recorder.Value 0.5", "Recorder.Value 1"}));
    // Three steps allow 0, 0.5 and 1, so 0.3 snaps to 0.5. Values outside 0 to 1 are clamped.
    bar->set_number_of_steps(3);
    bar->set_value(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->set_value(-2);
    EXPECT_FLOAT_EQ(bar->value(), 0);
}

TEST_F(Sliders, AScriptedDragInReferenceUnitsWorksOnAnyWindowSize) {
    // Twice the reference size in both directions, so the scale is 2 and x = 150 arrives as pixel
    // 300. The slider still works in reference units: (200 - 100) / 200 gives 50, and the touch
    // reports a move of 50 units, not 100 pixels.
    Display::set_size(2560, 1440);
    slider->set_max_value(100);
    // The slider keeps its reference rectangle; the touch travels in pixels twice as far.
    const int id = EventSystem::touch_down_at({150, 120});
    frames(1);
    EXPECT_FLOAT_EQ(Input::get_touch(0).position.x, 300);
    EventSystem::touch_move_to(id, {200, 120});
    frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 50);
    EXPECT_FLOAT_EQ(Input::get_touch(0).reference_delta.x, 50);
    EventSystem::touch_up_at(id, {200, 120});
    frames(1);
    EXPECT_EQ(entries(), (Strings{"Recorder.Value 25", "Recorder.Value 50"}));
    EXPECT_FALSE(slider->is_pressed());
}
