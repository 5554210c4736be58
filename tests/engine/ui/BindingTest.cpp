/*
 * Covers the life of an interface binding: read from JSON, written back, invoked, copied with its
 * owner and loaded as part of a scene. A binding names a target object, a component type, an
 * operation and an optional argument; the fixture's recorder notes each call in a journal that the
 * tests compare. Reading takes two steps, first the fields and then the target path, because the
 * object is looked up in the hierarchy after the fields have been parsed. Bad data is refused
 * while reading, whereas a target lost later makes invoke() return false and log a line.
 */
#include "engine/ui/Binding.h"

#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "engine/ui/BindingOps.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

using namespace veltrane;
using namespace veltrane::test;

namespace {

using Strings = std::vector<std::string>;
using Bindings = UiFixture;

// Reads a binding as a data file would, resolving its target path against `root`'s children.
bool read(Binding& b, const nlohmann::json& j, SceneObject& root, ReadError& error) {
    // Object references are not resolved while the JSON is parsed; the context gathers them as
    // fixups for the loop below.
    ReadContext ctx;
    // The last argument is the JSON pointer at which the binding is taken to sit. Error pointers
    // are built on it, so a bad "op" is reported at /on_click/0/op.
    if (!type_desc<Binding>().read(&b, j, ctx, "/on_click/0")) {
        error = ctx.error;
        return false;
    }
    for (const RefFixup& f : ctx.fixups) {
        SceneObject* target = root.find_path(f.path);
        // Two failures share one message: no object at the path, or an object that assign()
        // refuses because it lacks the wanted component.
        if (!target || !f.assign(f.field, target)) {
            error = {f.pointer, "object has no component " + f.target_type};
            return false;
        }
    }
    return true;
}

} // namespace

TEST_F(Bindings, ReadFromDataAndCallTheNamedOperationWithItsArgument) {
    SceneObject* root = Runtime::create_object("Root");
    // The reader looks paths up from root, so the recorder has to be moved under it before
    // "Recorder" can be found.
    recorder->object().set_parent(root);
    Binding b;
    ReadError error;
    ASSERT_TRUE(read(b, {{"target", "Recorder"}, {"type", "Recorder"}, {"op", "Level"}, {"arg", 2}},
                     *root, error))
        << error.pointer << ": " << error.problem;
    EXPECT_EQ(b.target.get(), &recorder->object());
    EXPECT_TRUE(b.invoke());
    nlohmann::json out;
    type_desc<Binding>().write(&b, out);
    // The path written is the full one from the top of the hierarchy, "Root/Recorder", although
    // the binding was read with a path relative to root.
    EXPECT_EQ(out,
              (nlohmann::json{
                  {"target", "Root/Recorder"}, {"type", "Recorder"}, {"op", "Level"}, {"arg", 2}}));

    struct ArgCase {
        nlohmann::json arg;
        const char* op;
        const char* journal;
    };
    // One case for each kind of argument: none, number, boolean and string. The integer 3 is taken
    // by Value just as 1.5 is, and shows up in the journal as 3.
    const ArgCase cases[] = {
        {nullptr, "Note", "Recorder.Note"}, {1.5, "Value", "Recorder.Value 1.5"},
        {3, "Value", "Recorder.Value 3"},   {true, "Flag", "Recorder.Flag true"},
        {"hi", "Say", "Recorder.Say hi"},
    };
    for (const ArgCase& c : cases) {
        nlohmann::json j{{"target", "Recorder"}, {"type", "Recorder"}, {"op", c.op}};
        // A null argument stands for a binding without the "arg" key, so the key is left out, not
        // written as null.
        if (!c.arg.is_null()) j["arg"] = c.arg;
        ASSERT_TRUE(read(b, j, *root, error)) << c.op << ": " << error.problem;
        b.invoke();
        EXPECT_EQ(journal().back(), c.journal);
    }
}

TEST_F(Bindings, BadBindingsAreRefusedWithTheirPlace) {
    SceneObject* root = Runtime::create_object("Root");
    recorder->object().set_parent(root);
    Runtime::create_object("Plain", root);
    struct BadCase {
        nlohmann::json j;
        const char* pointer;
        const char* problem;
    };
    // Each case breaks one thing, and the pointer must name the closest place: the key at fault if
    // it is present, or the binding itself if "type" is missing or the value is no object. The
    // number 0 is not accepted as false for Flag.
    const BadCase cases[] = {
        {"Recorder", "/on_click/0", "expected a binding"},
        {{{"target", "Recorder"}, {"op", "Note"}}, "/on_click/0", "a binding needs \"type\""},
        {{{"target", "Recorder"}, {"type", "Nobody"}, {"op", "Note"}},
         "/on_click/0/type",
         "unknown component type \"Nobody\""},
        {{{"target", "Recorder"}, {"type", "Recorder"}, {"op", "Dance"}},
         "/on_click/0/op",
         "\"Recorder\" has no operation \"Dance\""},
        {{{"target", "Recorder"}, {"type", "Recorder"}, {"op", "Note"}, {"arg", 1}},
         "/on_click/0/arg",
         "takes no argument"},
        {{{"target", "Recorder"}, {"type", "Recorder"}, {"op", "Value"}, {"arg", "x"}},
         "/on_click/0/arg",
         "takes a number"},
        {{{"target", "Recorder"}, {"type", "Recorder"}, {"op", "Flag"}, {"arg", 0}},
         "/on_click/0/arg",
         "takes true or false"},
        {{{"target", "Recorder"}, {"type", "Recorder"}, {"op", "Say"}, {"arg", {1}}},
         "/on_click/0/arg",
         "expected an argument"},
        {{{"target", "Recorder"}, {"type", "Recorder"}, {"op", "Note"}, {"when", 1}},
         "/on_click/0/when",
         "unknown key"},
        {{{"target", "Plain"}, {"type", "Recorder"}, {"op", "Note"}},
         "/on_click/0/target",
         "has no component Recorder"},
    };
    for (const BadCase& c : cases) {
        // A new binding and error for each case, so a message left by the one before cannot
        // satisfy the checks.
        Binding b;
        ReadError error;
        EXPECT_FALSE(read(b, c.j, *root, error)) << c.j.dump();
        EXPECT_EQ(error.pointer, c.pointer) << c.j.dump();
        // The pointer has to match exactly, but the problem text only has to contain the expected
        // words.
        EXPECT_NE(error.problem.find(c.problem), std::string::npos) << error.problem;
    }
}

TEST_F(Bindings, AGoneTargetOrAMissingComponentSkipsTheCallWithALogLine) {
    SceneObject* plain = Runtime::create_object("Plain");
    Binding to_plain{ref(plain), "Recorder", "Note", {}};
    EXPECT_FALSE(to_plain.invoke());
    EXPECT_TRUE(Log::contains("interface binding skipped: its target has no such component"));
    // Built in code, this binding never passes the reader's argument check, so invoke() must
    // itself refuse a string for an operation that takes true or false.
    Binding wrong_arg = calls("Flag", std::string("yes"));
    EXPECT_FALSE(wrong_arg.invoke());
    // Made while the recorder still exists, so that it is left holding a reference to a destroyed
    // object.
    Binding later = calls("Note");
    Runtime::destroy(&recorder->object());
    frames(1);
    EXPECT_FALSE(later.invoke());
    EXPECT_TRUE(Log::contains("interface binding skipped: its target is gone"));
    // None of the three refused calls reached an operation, so nothing was recorded.
    EXPECT_EQ(entries(), Strings{});
    // The rest of a list still runs after a failing binding.
    auto* other = Runtime::create_object("Other")->add_component<Recorder>();
    invoke_bindings({later, Binding{ref(&other->object()), "Recorder", "Note", {}}});
    EXPECT_EQ(entries(), Strings{"Other.Note"});
}

TEST_F(Bindings, ACopiedButtonCallsTheCopyOfATargetInsideItAndTheSameOutside) {
    SceneObject* panel = Runtime::create_object("Panel");
    auto* inner = Runtime::create_object("Inner", panel)->add_component<Recorder>();
    auto* button = panel->add_component<Button>();
    // The first binding points inside the panel that is about to be copied, the second to an
    // object outside it.
    button->on_click = {Binding{ref(&inner->object()), "Recorder", "Note", {}}, calls("Note")};
    SceneObject* copy = Runtime::instantiate(*panel);
    auto* copied = copy->get_component<Button>();
    ASSERT_EQ(copied->on_click.size(), 2u);
    // The journal alone could not prove this: original and copy are both called Inner and would
    // both record "Inner.Note". Comparing the object itself shows that the reference moved to the
    // copy.
    EXPECT_EQ(copied->on_click[0].target.get(), copy->find_child("Inner"));
    EXPECT_EQ(copied->on_click[1].target.get(), &recorder->object());
    invoke_bindings(copied->on_click);
    EXPECT_EQ(entries(), (Strings{"Inner.Note", "Recorder.Note"}));
}

namespace {

// A small menu as a scene file: a canvas with a button that calls the recorder beside it.
std::string menu_file(const std::string& binding) {
    // The binding text is pasted unquoted into the on_click array, so it must be valid JSON
    // itself. The button is the third component of Play, which gives the "components/2" in the
    // error expected below.
    return R"({"objects": [
        {"name": "Recorder", "components": [{"type": "Recorder"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "sorting_order": 2}], "children": [
            {"name": "Play", "components": [
                {"type": "RectLayout", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                 "anchored_position": [10, 10], "size_delta": [200, 80]},
                {"type": "Image", "color": "#FF8000"},
                {"type": "Button", "on_click": [)" +
           binding + R"(]}]}]}]})";
}

} // namespace

TEST_F(Bindings, AButtonFromASceneFileCallsItsBindingOnATap) {
    static std::string text; // outlives the builder even if a check below stops the test
    // The lambda reads text without capturing it, which works because text is static. Each load
    // therefore sees whatever text holds at that moment.
    Runtime::set_scene_builder([](std::string_view name, Scene& scene, std::string& error) {
        return read_scene_json(text, std::string(name) + ".json", scene, error);
    });
    text = menu_file(R"({"target": "Recorder", "type": "Recorder", "op": "Say", "arg": "play"})");
    std::string error;
    ASSERT_TRUE(Runtime::load_scene_now("Menu", &error)) << error;
    SceneObject* play = Runtime::find_path("Canvas/Play");
    ASSERT_NE(play, nullptr);
    // The tap is only queued here; the frame that follows delivers it and runs the binding.
    ASSERT_TRUE(EventSystem::tap(*play));
    frames(1);
    EXPECT_EQ(entries(), Strings{"Recorder.Say play"});

    // The object Canvas exists but carries no Recorder, so the whole load has to fail and not
    // leave a button with a dead binding unnoticed.
    text = menu_file(R"({"target": "Canvas", "type": "Recorder", "op": "Say"})");
    EXPECT_FALSE(Runtime::load_scene_now("Broken", &error));
    EXPECT_EQ(error, "Broken.json: /objects/1/children/0/components/2/on_click/0/target: object "
                     "\"Canvas\" has no "
                     "component \"Recorder\"");
    // The builder belongs to the whole runtime, so it is removed before other tests load scenes.
    Runtime::set_scene_builder(nullptr);
}
