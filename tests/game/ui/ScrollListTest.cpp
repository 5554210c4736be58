/*
 * Checks which entries of a strip are switched on as it moves behind its window. The fixture lays
 * out window, strip and entries, and both tests read the result as a string of active entry
 * numbers, one after scroll_to and one after a frame with a bar attached.
 */
#include "game/ui/ScrollList.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Scrollbar.h"
#include "tests/support/RuntimeFixture.h"

#include <string>
#include <vector>

namespace veltrane::test {
namespace {

// A window 300 wide over five entries 100 wide, side by side.
class ScrollListTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        SceneObject* canvas = Runtime::create_object("Canvas");
        canvas->add_component<Canvas>();
        SceneObject* window = Runtime::create_object("Window", canvas);
        auto* w = window->add_component<RectLayout>();
        w->size_delta = {300, 100};
        SceneObject* strip = Runtime::create_object("Strip", window);
        auto* s = strip->add_component<RectLayout>();
        s->anchor_min = s->anchor_max = s->pivot = {0, 0.5f};
        s->size_delta = {500, 100};
        for (int i = 0; i < 5; ++i) {
            auto* e = Runtime::create_object("Entry " + std::to_string(i), strip)
                          ->add_component<RectLayout>();
            e->anchor_min = e->anchor_max = e->pivot = {0, 0.5f};
            e->anchored_position = {100.0f * static_cast<float>(i), 0};
            e->size_delta = {100, 80};
            entries.push_back(&e->object());
        }
        list = window->add_component<ScrollList>();
        list->viewport = ref(window);
        list->content = ref(s);
        // The strip is 500 wide and the window 300, so moving it by 200 brings the last entry to
        // the window's right edge at value 1.
        list->travel = 200;
    }
    std::string shown() const {
        std::string out;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->active_self()) out += std::to_string(i);
        return out;
    }
    std::vector<SceneObject*> entries;
    ScrollList* list = nullptr;
};

TEST_F(ScrollListTest, OnlyEntriesWhollyInsideTheWindowAreShown) {
    struct Case {
        float value;
        const char* shown;
    };
    // At 0.25 the strip moves 50 left: entries 0 and 3 span -50 to 50 and 250 to 350 and are cut,
    // leaving 1 and 2. An entry flush with an edge counts as inside, as entry 2 ending at 300 does
    // for value 0. Values outside 0 to 1 are clamped.
    for (const Case& c : {Case{0, "012"}, Case{1, "234"}, Case{0.5f, "123"}, Case{0.25f, "12"},
                          Case{2, "234"}, Case{-1, "012"}}) {
        list->scroll_to(c.value);
        EXPECT_EQ(shown(), c.shown) << c.value;
    }
}

TEST_F(ScrollListTest, TheListFollowsItsBarFromTheStart) {
    auto* bar = Runtime::create_object("Bar")->add_component<Scrollbar>();
    // Set before the bar is attached, so the list has to read the value and cannot wait for a
    // change.
    bar->set_value(1);
    list->bar = ref(bar);
    frames(1);
    EXPECT_EQ(shown(), "234");
}

} // namespace
} // namespace veltrane::test
