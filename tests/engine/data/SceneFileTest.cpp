/*
 * Feeds JSON text to the scene and template loaders and checks both the objects that come out and
 * the exact message when the text is refused. Broken input is kept in tables of text and expected
 * message, run row by row against a fresh scene or an empty template name. Good input is checked
 * for values, defaults and references, which are resolved once the objects exist. Placed templates
 * are copies with overrides applied, so several tests load a template first and then a scene that
 * uses it. Two small components exist just to give the loader a template field and a type it
 * cannot create.
 */
#include "engine/data/SceneFile.h"
#include "engine/core/TypeBuilder.h"
#include "tests/engine/data/DataFixture.h"

namespace veltrane::test {

// A component with a template field, as a rifle names its bullet.
class Spawner : public Behaviour {
    VELTRANE_COMPONENT(Spawner, Behaviour)
public:
    // Written in data as a template name such as "parts/civilian". After loading it holds both
    // that name and the library's object, or tests false when the data says null.
    TemplateRef bullet;
    // Written in data as an object path, like any reference; the loader then looks up the Probe on
    // the object it finds.
    Ref<Probe> probe;
    static void describe(TypeBuilder<Spawner>& t) {
        // These strings are the keys that scene files use, so renaming one breaks the data that
        // names it. A key not described here is refused as an unknown field.
        t.field("bullet", &Spawner::bullet).field("probe", &Spawner::probe);
    }
};

// Registered, but abstract: it cannot be created from data.
class Unplaceable : public Behaviour {
    VELTRANE_COMPONENT(Unplaceable, Behaviour)
public:
    // Being pure virtual, this keeps the class from being instantiated.
    virtual void shoot() = 0;
};

// Registration lets data name a type. Unplaceable is registered too, because otherwise its row in
// the table would fail earlier, as an unknown component type, and never reach the "cannot be
// placed" message.
VELTRANE_REGISTER(Spawner)
VELTRANE_REGISTER(Unplaceable)

namespace {

using SceneFiles = DataFixture;

// A three-level tree, Dummy > Head > Eye, with a Probe on the first two. The reference "Head/Eye"
// starts below the template's own root, so it keeps its meaning wherever the template is placed.
// The scale of 2, the turn of 90 degrees and the counter of 1 are there to show later which values
// a placement keeps.
const char* const dummy_template = R"({
  "name": "Dummy",
  "transform": {"rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [{"type": "Probe", "label": "root", "target": "Head/Eye"}],
  "children": [
    {"name": "Head", "components": [{"type": "Probe", "label": "head", "counter": 1}],
     "children": [{"name": "Eye"}]}
  ]
})";

// One refused text: what labels the row in a failure report, json is the input, and message is the
// complete error, compared as a whole. Any change to the loader's wording therefore has to be made
// here as well.
struct BrokenFile {
    const char* what;
    const char* json;
    const char* message;
};

const BrokenFile broken_scenes[] = {
    {"invalid JSON names line and column", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}",
     "scenes/T.json: line 2, column 16: invalid JSON: syntax error while parsing object key - "
     "unexpected ','; "
     "expected string literal"},
    {"truncated file", "{\"objects\": [",
     "scenes/T.json: line 1, column 14: invalid JSON: syntax error while "
     "parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"key written twice",
     R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe"}, {"type": "Probe", "counter": 1, "counter": 2}]}]})",
     "scenes/T.json: /objects/1/components/1/counter: key \"counter\" is written twice"},
    {"same key in sibling objects is fine, twice in one is not",
     R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "tag": "x", "tag": "y"}]}]})",
     "scenes/T.json: /objects/0/children/1/tag: key \"tag\" is written twice"},
    {"not a scene", "[1, 2]",
     "scenes/T.json: expected a scene as {\"objects\": [...]}, found [1,2]"},
    {"no objects", "{}", "scenes/T.json: a scene file needs \"objects\""},
    {"unknown top-level key", R"({"objects": [], "object": []})",
     "scenes/T.json: /object: unknown key \"object\" (a scene file has objects)"},
    {"unknown component type",
     R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "GameStat", "components": [{"type": "GameStatt"}]}]})",
     "scenes/T.json: /objects/3/components/0/type: unknown component type \"GameStatt\""},
    {"component without type", R"({"objects": [{"name": "A", "components": [{"label": "x"}]}]})",
     "scenes/T.json: /objects/0/components/0: a component needs a \"type\""},
    {"type that cannot be placed",
     R"({"objects": [{"name": "A", "components": [{"type": "Unplaceable"}]}]})",
     "scenes/T.json: /objects/0/components/0/type: component type \"Unplaceable\" cannot be placed "
     "in data"},
    {"unknown field names the class",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "countr": 1}]}]})",
     "scenes/T.json: /objects/0/components/0/countr: unknown field \"countr\" of class \"Probe\""},
    {"wrong value type",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": "three"}]}]})",
     "scenes/T.json: /objects/0/components/0/counter: expected a whole number, found \"three\""},
    {"wrong type inside a list",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "targets": ["A", 7]}]}]})",
     "scenes/T.json: /objects/0/components/0/targets/1: expected a reference as an object path or "
     "null, found 7"},
    {"enabled is a boolean",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "enabled": 0}]}]})",
     "scenes/T.json: /objects/0/components/0/enabled: expected true or false, found 0"},
    {"unresolved path",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "A/Nope"}]}]})",
     "scenes/T.json: /objects/0/components/0/target: no object at path \"A/Nope\""},
    {"child index out of range",
     R"({"objects": [{"name": "A", "children": [{"name": "B"}], "components": [{"type": "Probe", "target": "A/[1]"}]}]})",
     "scenes/T.json: /objects/0/components/0/target: no object at path \"A/[1]\""},
    {"object lacks the component",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "buddy": "B"}]}, {"name": "B"}]})",
     "scenes/T.json: /objects/0/components/0/buddy: object \"B\" has no component \"Probe\""},
    {"unknown template",
     R"({"objects": [{"name": "A", "children": [{"template": "parts/nobody"}]}]})",
     "scenes/T.json: /objects/0/children/0/template: unknown template \"parts/nobody\" (no file "
     "templates/parts/nobody.json)"},
    {"template name leading outside", R"({"objects": [{"template": "../scenes/MyLevels"}]})",
     "scenes/T.json: /objects/0/template: template name \"../scenes/MyLevels\" is not allowed"},
    {"unknown template in a template field",
     R"({"objects": [{"name": "Gun", "components": [{"type": "Spawner", "bullet": "bullets/none"}]}]})",
     "scenes/T.json: /objects/0/components/0/bullet: unknown template \"bullets/none\" (no file "
     "templates/bullets/none.json)"},
    {"templates that include each other", R"({"objects": [{"template": "loops/a"}]})",
     "templates/loops/b.json: /children/0/template: template \"loops/a\" includes itself (loops/a "
     "> loops/b > loops/a)"},
    {"template that places itself", R"({"objects": [{"template": "loops/self"}]})",
     "templates/loops/self.json: /template: template \"loops/self\" includes itself (loops/self > "
     "loops/self)"},
    {"damaged template names its own file",
     R"({"objects": [{"name": "A"}, {"template": "parts/bad_field"}]})",
     "templates/parts/bad_field.json: /children/0/components/0/counter: expected a whole number, "
     "found 1.5"},
    {"unknown layer", R"({"objects": [{"name": "A", "layer": "Characters"}]})",
     "scenes/T.json: /objects/0/layer: unknown layer \"Characters\""},
    {"layer by number", R"({"objects": [{"name": "A", "layer": 5}]})",
     "scenes/T.json: /objects/0/layer: expected a layer name, found 5"},
    {"missing name", R"({"objects": [{"name": "A", "children": [{"tag": "Enemy"}]}]})",
     "scenes/T.json: /objects/0/children/0: an object needs a \"name\""},
    {"name with a slash", R"({"objects": [{"name": "A/B"}]})",
     "scenes/T.json: /objects/0/name: a name cannot hold \"/\" (paths could not reach it)"},
    {"unknown key in an object", R"({"objects": [{"name": "A", "colour": "#ff0000"}]})",
     "scenes/T.json: /objects/0/colour: unknown key \"colour\" (an object has name, tag, layer, "
     "active, transform, "
     "components, children)"},
    {"unknown key in a transform",
     R"({"objects": [{"name": "A", "transform": {"positon": [0, 0, 0]}}]})",
     "scenes/T.json: /objects/0/transform/positon: unknown key \"positon\" (a transform has "
     "position, rotation, scale)"},
    {"short vector", R"({"objects": [{"name": "A", "transform": {"scale": [1, 2]}}]})",
     "scenes/T.json: /objects/0/transform/scale: expected a list of 3 numbers, found [1,2]"},
    {"active is a boolean", R"({"objects": [{"name": "A", "active": "no"}]})",
     "scenes/T.json: /objects/0/active: expected true or false, found \"no\""},
    {"children must be a list", R"({"objects": [{"name": "A", "children": {"name": "B"}}]})",
     "scenes/T.json: /objects/0/children: expected a list of objects, found {\"name\":\"B\"}"},
    {"unknown key beside a template",
     R"({"objects": [{"template": "parts/dummy", "components": []}]})",
     "scenes/T.json: /objects/0/components: unknown key \"components\" (a placed template has "
     "template, name, tag, "
     "layer, active, transform, overrides)"},
    {"override path not in the template",
     R"({"objects": [{"template": "parts/dummy", "overrides": {"Head/Ear": {}}}]})",
     "scenes/T.json: /objects/0/overrides/Head~1Ear: no object at path \"Head/Ear\" in template "
     "\"parts/dummy\""},
    {"override of a missing component",
     R"({"objects": [{"template": "parts/dummy", "overrides": {"Head/Eye": {"components": {"Probe": {"counter": 2}}}}}]})",
     "scenes/T.json: /objects/0/overrides/Head~1Eye/components/Probe: object \"Eye\" has no "
     "component \"Probe\""},
    {"override of an unknown field",
     R"({"objects": [{"template": "parts/dummy", "overrides": {"Head": {"components": {"Probe": {"count": 2}}}}}]})",
     "scenes/T.json: /objects/0/overrides/Head/components/Probe/count: unknown field \"count\" of "
     "class \"Probe\""},
    {"unknown key in a change",
     R"({"objects": [{"template": "parts/dummy", "overrides": {"": {"children": []}}}]})",
     "scenes/T.json: /objects/0/overrides//children: unknown key \"children\" (a change has name, "
     "tag, layer, active, "
     "transform, components, add_components, add_children)"},
    {"added child is checked like any object",
     R"({"objects": [{"template": "parts/dummy", "overrides": {"Head": {"add_children": [{"name": "Hat", "layer": "Hats"}]}}}]})",
     "scenes/T.json: /objects/0/overrides/Head/add_children/0/layer: unknown layer \"Hats\""},
    {"reference in an override resolves from the scene root",
     R"({"objects": [{"template": "parts/dummy", "overrides": {"Head": {"components": {"Probe": {"target": "Eye"}}}}}]})",
     "scenes/T.json: /objects/0/overrides/Head/components/Probe/target: no object at path \"Eye\""},
};

TEST_F(SceneFiles, EachBrokenSceneIsRefusedWithItsOwnMessage) {
    std::string error;
    // The override rows place "parts/dummy", and the fixture has just emptied the library, so the
    // template must be loaded before the loop. If it were missing, those rows would fail with an
    // unknown template instead of their own message.
    ASSERT_NE(load_template_text(dummy_template, "parts/dummy", error), nullptr) << error;
    for (const BrokenFile& row : broken_scenes) {
        SCOPED_TRACE(row.what);
        // Cleared for each row, so that the log check below cannot be satisfied by a message from
        // an earlier row.
        Log::clear();
        // A new scene per row keeps objects from a partly built one out of the next.
        Scene scene("T", -1);
        error.clear();
        EXPECT_FALSE(load_scene_text(row.json, "scenes/T.json", scene, error));
        EXPECT_EQ(error, row.message);
        EXPECT_TRUE(Log::contains(row.message)) << "the refusal is logged";
    }
}

// All rows are loaded under the name "t", so messages speak of templates/t.json although the text
// comes from memory. A leading slash starts a path above the root, so its first part must be the
// root's own name: "/Friend/Head" fails here because the root is called Enemy. The last row shows
// that a text counts as its own name while it is loading, giving the chain "t > t".
const BrokenFile broken_templates[] = {
    {"a template is one object", "[]", "templates/t.json: expected an object, found []"},
    {"root needs a name", R"({"tag": "Enemy"})", "templates/t.json: an object needs a \"name\""},
    {"path from above the root names the root",
     R"({"name": "Enemy", "children": [{"name": "Head"}], "components": [{"type": "Probe", "target": "/Friend/Head"}]})",
     "templates/t.json: /components/0/target: no object at path \"/Friend/Head\""},
    {"a template has no scene beside it",
     R"({"name": "Enemy", "components": [{"type": "Probe", "target": "Canvas Of Panels"}]})",
     "templates/t.json: /components/0/target: no object at path \"Canvas Of Panels\""},
    {"a template placing itself", R"({"name": "Enemy", "children": [{"template": "t"}]})",
     "templates/t.json: /children/0/template: template \"t\" includes itself (t > t)"},
};

TEST_F(SceneFiles, EachBrokenTemplateIsRefusedAndNotKept) {
    for (const BrokenFile& row : broken_templates) {
        SCOPED_TRACE(row.what);
        std::string error;
        EXPECT_EQ(load_template_text(row.json, "t", error), nullptr);
        // Compared before the library lookup below, which is handed the same error string and may
        // overwrite it.
        EXPECT_EQ(error, row.message);
        EXPECT_TRUE(Log::contains(row.message));
        EXPECT_EQ(TemplateLibrary::get("t", error), nullptr) << "nothing of a refused text is kept";
    }
}

// Files that once got past the syntax check and then stopped the game or overflowed its stack.
TEST_F(SceneFiles, NumbersBeyondRangeAndDeepNestingAreRefusedWithThePlace) {
    // Each unit is 27 characters long and opens two levels, an object and its list. The opening 13
    // characters open two more, so 47 units reach level 96 at column 13 + 47 * 27 = 1282, and the
    // next brace, at column 1283, is the first one too deep.
    std::string nested_children = R"({"objects": [)";
    for (int i = 0; i < 21000; ++i)
        nested_children += R"({"name": "N", "children": [)";
    for (int i = 0; i < 21000; ++i)
        nested_children += "]}";
    nested_children += "]}";
    // The outer object is level 1 and the first bracket, at column 13, is level 2. Level 97 is
    // therefore opened at column 108, the place the message gives.
    const std::string nested_lists =
        R"({"objects": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The tag is a list holding a string of 1,048,576 characters. The list is the wrong type for a
    // tag, and the message may quote only the start of it.
    const std::string huge_string = R"({"objects": [{"name": "A", "tag": )" + std::string(1, '[') +
                                    "\"" + std::string(1 << 20, 'x') + "\"]}]}";
    // Numbers are limited at two stages. What no double can hold, such as 1e999, is refused during
    // parsing with a line and column. What parses but does not fit its field is refused later with
    // a path: 1e300 is a valid double, but a float ends near 3.4e38, and 18446744073709551615 is
    // the largest unsigned 64-bit value, far too big for the counter. The texts are std::string
    // here because several are put together at run time.
    struct Case {
        const char* what;
        std::string json;
        std::string message;
    } cases[] = {
        {"float beyond double",
         R"({"objects": [{"name": "A", "transform": {"position": [0, 1e999, 0]}}]})",
         "scenes/T.json: line 1, column 58: number out of range: 1e999"},
        {"whole number beyond double",
         "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Probe\", \"counter\": 1" +
             std::string(400, '0') + "}]}]}",
         "scenes/T.json: line 1, column 72: number out of range: "
         "1000000000000000000000000000000000000..."},
        {"whole number beyond 64 bits",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": 18446744073709551615}]}]})",
         "scenes/T.json: /objects/0/components/0/counter: number out of range: "
         "18446744073709551615"},
        {"float beyond float",
         R"({"objects": [{"name": "A", "transform": {"scale": [1e300, 1, 1]}}]})",
         "scenes/T.json: /objects/0/transform/scale/0: number out of range: 1e+300"},
        {"21000 nested children", nested_children,
         "scenes/T.json: line 1, column 1283: nested more than 96 levels deep"},
        {"200 KB of nested lists", nested_lists,
         "scenes/T.json: line 1, column 108: nested more than 96 levels deep"},
        {"a huge value is cut before it is rendered", huge_string,
         "scenes/T.json: /objects/0/tag: expected a text in double quotes, found "
         "[\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene("T", -1);
        std::string error;
        EXPECT_FALSE(load_scene_text(c.json, "scenes/T.json", scene, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST_F(SceneFiles, AGoodSceneIsBuiltNotLiveWithEveryReferenceResolved) {
    // The references use every form of path: names from the scene root, the same with a leading
    // slash, indices in brackets that count from 0, and null. Two roots share the name GameStat on
    // purpose, to settle which one a path finds.
    const char* text = R"({"objects": [
      {"name": "Canvas Of Panels", "layer": "UI", "children": [
        {"name": "FailPanel", "active": false, "components": [{"type": "Probe", "label": "fail"}]},
        {"name": "controller_panel", "children": [{"name": "b0"}, {"name": "b1"}, {"name": "b2"}]}
      ]},
      {"name": "GameStat", "tag": "GameController",
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 2, 1]},
       "components": [
         {"type": "Quiet", "label": "first"},
         {"type": "Probe", "label": "gs", "counter": 3, "enabled": false,
          "target": "Canvas Of Panels/FailPanel",
          "buddy": "/Canvas Of Panels/FailPanel",
          "targets": ["Canvas Of Panels/controller_panel/[2]", "[1]", null, "/[0]/[1]/b0"]}
       ]},
      {"name": "GameStat", "components": [{"type": "Probe", "target": "GameStat", "buddy": null}]}
    ]})";
    Scene scene("T", -1);
    std::string error;
    ASSERT_TRUE(load_scene_text(text, "scenes/T.json", scene, error)) << error;
    // Loading only builds the objects. Waking them is left to whoever makes the scene live, which
    // is why a refused file can be dropped without any component having run.
    EXPECT_FALSE(scene.is_live());
    EXPECT_TRUE(journal().empty()) << "nothing wakes in a scene that is not live";

    ASSERT_EQ(scene.roots().size(), 3u);
    SceneObject* canvas = scene.roots()[0].get();
    SceneObject* stat = scene.roots()[1].get();
    SceneObject* fail = canvas->find_path("FailPanel");
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(canvas->layer, layers::UI);
    EXPECT_EQ(canvas->tag, "Untagged");
    // A layer is not inherited: the parent is on UI, but FailPanel names no layer and gets the
    // default.
    EXPECT_EQ(fail->layer, layers::Default);
    EXPECT_FALSE(fail->active_self());
    EXPECT_EQ(stat->tag, "GameController");
    EXPECT_EQ(stat->transform().local_position(), Vec3(1, 2, 3));
    EXPECT_NEAR(stat->transform().local_euler_angles().y, 90.0f, 1e-3f);
    EXPECT_EQ(stat->transform().local_scale(), Vec3(1, 2, 1));

    ASSERT_EQ(stat->components().size(), 2u);
    EXPECT_EQ(stat->get_component<Quiet>()->label, "first");
    Probe* gs = stat->get_component<Probe>();
    EXPECT_EQ(gs->label, "gs");
    EXPECT_EQ(gs->counter, 3);
    // The key "enabled" is accepted on a component beside its described fields.
    EXPECT_FALSE(gs->enabled());
    // FailPanel is inactive, and a path still finds it.
    EXPECT_EQ(gs->target.get(), fail);
    // The same path gives an object for one field and a component for another; the field's type
    // decides. In a scene the leading slash changes nothing.
    EXPECT_EQ(gs->buddy.get(), fail->get_component<Probe>());
    // "[1]" alone is the second root, which is stat itself. "/[0]/[1]/b0" goes from the first
    // root, the canvas, to its second child, controller_panel, and on to b0. The null keeps its
    // slot, so the list has four entries like the data.
    EXPECT_EQ(gs->targets, (std::vector<Ref<SceneObject>>{
                               ref(canvas->find_path("controller_panel/b2")), ref(stat), nullptr,
                               ref(canvas->find_path("controller_panel/b0"))}));
    Probe* second = scene.roots()[2]->get_component<Probe>();
    // This Probe sits on the second GameStat, yet the path leads to the first, so a path cannot
    // reach a later root of the same name except by index.
    EXPECT_EQ(second->target.get(), stat) << "the first root of that name";
    EXPECT_EQ(second->label, "p") << "fields not written keep their defaults";
    EXPECT_TRUE(second->enabled());
}

TEST_F(SceneFiles, PlacedTemplatesKeepTheirNamesAndTakeTheirOverrides) {
    std::string error;
    // The library keeps this object, and the pointer is used again at the end to show that placing
    // and overriding changed copies only.
    const SceneObject* dummy = load_template_text(dummy_template, "parts/dummy", error);
    ASSERT_NE(dummy, nullptr) << error;
    // Override keys are paths in the template as it was written, with "" for its root, so
    // "Head/Eye" still works although Head is renamed in the same placement. References are
    // different: they start at the scene root and use the final names, as "Guard/Face" does for an
    // object the template calls Head.
    const char* text = R"({"objects": [
      {"name": "Spot"},
      {"template": "parts/dummy", "name": "Guard", "tag": "Criminal", "transform": {"position": [1, 2, 3]},
       "overrides": {
         "": {"name": "Renamed", "layer": "Character",
              "add_children": [{"name": "Hat", "components": [{"type": "Probe", "label": "hat", "target": "Guard/Face"}]}]},
         "Head": {"name": "Face", "components": {"Probe": {"counter": 9, "enabled": false, "target": "Spot"}}},
         "Head/Eye": {"active": false, "transform": {"scale": [3, 3, 3]},
                      "add_components": [{"type": "Quiet", "label": "eye"}]}
       }},
      {"template": "parts/dummy"}
    ]})";
    Scene scene("T", -1);
    ASSERT_TRUE(load_scene_text(text, "scenes/T.json", scene, error)) << error;
    ASSERT_EQ(scene.roots().size(), 3u);
    SceneObject* spot = scene.roots()[0].get();
    SceneObject* guard = scene.roots()[1].get();
    // Three names compete for this root: "Dummy" from the template, "Renamed" from the override
    // and "Guard" from the placement.
    EXPECT_EQ(guard->name, "Guard") << "the placement's own name comes last";
    EXPECT_EQ(scene.roots()[2]->name, "Dummy") << "a placed template keeps its name, no (Clone)";
    EXPECT_EQ(guard->tag, "Criminal");
    EXPECT_EQ(guard->layer, layer_from_name("Character"));
    EXPECT_EQ(guard->transform().local_position(), Vec3(1, 2, 3));
    // The placement's transform gives a position only, so scale and rotation come from the
    // template. Transforms are merged key by key, not replaced as a whole.
    EXPECT_EQ(guard->transform().local_scale(), Vec3(2, 2, 2))
        << "keys not given keep the template's values";
    EXPECT_NEAR(guard->transform().local_euler_angles().y, 90.0f, 1e-3f);

    SceneObject* face = guard->find_path("Face");
    ASSERT_NE(face, nullptr) << "the rename of Head did not hide Head/Eye";
    SceneObject* eye = face->find_path("Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_FALSE(eye->active_self());
    EXPECT_EQ(eye->transform().local_scale(), Vec3(3, 3, 3));
    // The template's Eye has no components, so this one can only come from add_components.
    ASSERT_NE(eye->get_component<Quiet>(), nullptr);
    EXPECT_EQ(eye->get_component<Quiet>()->label, "eye");

    Probe* head = face->get_component<Probe>();
    EXPECT_EQ(head->label, "head") << "fields not overridden keep the template's values";
    EXPECT_EQ(head->counter, 9);
    EXPECT_FALSE(head->enabled());
    // In the template, Head's Probe has no target; the override supplies one that lies outside the
    // placed copy, which works because the path starts at the scene root.
    EXPECT_EQ(head->target.get(), spot);
    // The root's reference was not overridden. It must lead to this copy's Eye, since a pointer
    // into the template would be shared by every placement.
    EXPECT_EQ(guard->get_component<Probe>()->target.get(), eye)
        << "references inside the copy point into it";

    SceneObject* hat = guard->find_path("Hat");
    ASSERT_NE(hat, nullptr);
    // Resolving "Guard/Face" needs both the placement's name and the renamed Head, so references
    // are resolved after the overrides have been applied.
    EXPECT_EQ(hat->get_component<Probe>()->target.get(), face);

    // The template itself is untouched.
    EXPECT_EQ(dummy->find_path("Head")->get_component<Probe>()->counter, 1);
    // The Quiet added to Eye and the Hat added to the root belong to the placed copy; the template
    // still has an empty Eye and a single child.
    EXPECT_EQ(dummy->find_path("Head/Eye")->components().size(), 0u);
    EXPECT_EQ(dummy->child_count(), 1u);
}

TEST_F(SceneFiles, TemplateFieldsNameLoadedTemplates) {
    // Nothing loads "parts/civilian" beforehand. Naming it in a template field is enough for the
    // loader to fetch it from the test content folder.
    const char* text = R"({"objects": [
      {"name": "Gun", "components": [{"type": "Probe"}, {"type": "Spawner", "bullet": "parts/civilian", "probe": "Gun"}]},
      {"name": "Empty", "components": [{"type": "Spawner", "bullet": null}]}
    ]})";
    Scene scene("T", -1);
    std::string error;
    ASSERT_TRUE(load_scene_text(text, "scenes/T.json", scene, error)) << error;
    auto* gun = scene.roots()[0]->get_component<Spawner>();
    EXPECT_EQ(gun->bullet.name, "parts/civilian");
    // The field points at the library's own object, not at a copy, so components naming the same
    // template share it.
    EXPECT_EQ(gun->bullet.object, TemplateLibrary::get("parts/civilian"));
    // The path "Gun" names the object that holds the Spawner itself, and the Probe beside it is
    // found.
    EXPECT_EQ(gun->probe.get(), scene.roots()[0]->get_component<Probe>());
    EXPECT_FALSE(scene.roots()[1]->get_component<Spawner>()->bullet);
}

TEST_F(SceneFiles, ContentNamesStayInsideTheirFolder) {
    struct Row {
        const char* name;
        bool ok;
    };
    // A slash may separate parts, but no part may be empty, "." or "..". That rules out a slash at
    // the start or end and two in a row: "a//b" has an empty part in the middle and "a/" has one
    // at the end. Backslashes and colons are refused wherever the rows place them, so that Windows
    // separators and drive prefixes such as "c:" cannot lead out of the folder. Spaces, digits and
    // underscores are accepted.
    const Row rows[] = {{"characters/civilian", true},
                        {"AS_Bullet 2", true},
                        {"Level_17_new", true},
                        {"", false},
                        {"../x", false},
                        {"a/../b", false},
                        {"/abs", false},
                        {"a//b", false},
                        {"a/", false},
                        {"a\\b", false},
                        {"c:x", false},
                        {".", false}};
    for (const Row& r : rows)
        EXPECT_EQ(is_valid_content_name(r.name), r.ok) << r.name;
}

} // namespace
} // namespace veltrane::test
