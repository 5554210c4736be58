#pragma once
// A live scene with the event system hooked in, a reference-size screen, and helpers to build
// small interfaces and act on them as a player would.
#include "engine/input/Input.h"
#include "engine/ui/Binding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTree.h"
#include "tests/support/RuntimeFixture.h"

#include <string>

namespace veltrane::test {

// Records the operations that bindings call, with their arguments, in the journal.
class Recorder : public Behaviour {
    VELTRANE_COMPONENT(Recorder, Behaviour)
public:
    static void describe(TypeBuilder<Recorder>& t);
    void Note() { journal().push_back(name() + ".Note"); }
    void Level(int v) { journal().push_back(name() + ".Level " + std::to_string(v)); }
    void Value(float v);
    void Flag(bool v) { journal().push_back(name() + ".Flag " + (v ? "true" : "false")); }
    void Say(const std::string& v) { journal().push_back(name() + ".Say " + v); }
    void on_application_focus(bool f) override {
        journal().push_back(name() + ".focus " + (f ? "true" : "false"));
    }
    void on_application_pause(bool p) override {
        journal().push_back(name() + ".pause " + (p ? "true" : "false"));
    }
};

class UiFixture : public RuntimeFixture {
public:
    static SceneObject* canvas(const std::string& name, int sorting_order = 0) {
        SceneObject* o = Runtime::create_object(name);
        o->add_component<Canvas>()->sorting_order = sorting_order;
        return o;
    }
    // An element covering `r` of its parent: lower-left corner at (x, y) of it, fixed size.
    static SceneObject* element(SceneObject* parent, const std::string& name, Rect r) {
        SceneObject* o = Runtime::create_object(name, parent);
        auto* layout = o->add_component<RectLayout>();
        layout->anchor_min = layout->anchor_max = {0, 0};
        layout->pivot = {0, 0};
        layout->anchored_position = {r.x, r.y};
        layout->size_delta = {r.width, r.height};
        return o;
    }

protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Display::reset();
        Input::reset();
        EventSystem::reset();
        EventSystem::install();
        recorder = Runtime::create_object("Recorder")->add_component<Recorder>();
    }
    void TearDown() override {
        Input::reset();
        EventSystem::reset();
        Display::reset();
        RuntimeFixture::TearDown();
    }

    Binding calls(const std::string& op, OpArg arg = {}) const {
        return Binding{ref(&recorder->object()), "Recorder", op, std::move(arg)};
    }
    // A tap at a reference-screen point, delivered in one frame.
    void tap(Vec2 point) {
        EventSystem::tap_at(point);
        frames(1);
    }

    Recorder* recorder = nullptr;
};

} // namespace veltrane::test
