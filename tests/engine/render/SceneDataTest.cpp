/*
 * Loads whole scenes from JSON text and checks what reaches the components, and what the error
 * says when a value is refused. Good scenes are looked up by object path and read field by field.
 * Bad ones must make the load return false with a message holding the file name and a
 * slash-separated path to the faulty value. The last test also loads a template first, because the
 * scene then refers to it by its id.
 */
#include "engine/audio/AudioSource.h"
#include "engine/data/ContentFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SmokeEffect.h"
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::test;

using SceneData = RuntimeFixture;

// Cameras, models, effects and sound as a scene file writes them.
TEST_F(SceneData, DrawingAndSoundComponentsLoadFromAScene) {
    Scene into("Test", -1);
    std::string error;
    ASSERT_TRUE(load_scene_text(R"({"objects": [
        {"name": "FPSCamera", "tag": "MainCamera", "components": [
            {"type": "Camera", "field_of_view": 40, "rect": [0, 0, 1, 1], "clear_flags": "SolidColor",
             "culling_mask": ["Default", "Character"]},
            {"type": "AudioListener"},
            {"type": "AudioSource", "clip": "heartbeat", "loop": true, "volume": 0.5}]},
        {"name": "Civilian", "components": [
            {"type": "MeshRenderer", "model": "humanoid",
             "colors": [{"name": "jacket", "color": "#204060"}, {"name": "skin", "color": "#E0B090"}]},
            {"type": "SmokeEffect", "rise_speed": 2}]}
    ]})",
                                "scenes/test.json", into, error))
        << error;
    Camera* cam = into.find_path("FPSCamera")->get_component<Camera>();
    EXPECT_FLOAT_EQ(cam->field_of_view, 40);
    EXPECT_EQ(cam->clear_flags, ClearFlags::SolidColor);
    // The mask was written as a list of layer names, so a layer that is left out, such as GunView,
    // is not drawn.
    EXPECT_TRUE(cam->draws_layer(layer_from_name("Character")));
    EXPECT_FALSE(cam->draws_layer(layer_from_name("GunView")));
    auto* src = into.find_path("FPSCamera")->get_component<AudioSource>();
    EXPECT_EQ(src->clip, "heartbeat");
    EXPECT_TRUE(src->loop);
    auto* mesh = into.find_path("Civilian")->get_component<MeshRenderer>();
    EXPECT_EQ(mesh->model, ModelKind::Humanoid);
    // Each pair of hex digits becomes a fraction of 255: the last pair of #204060 is 0x60, which
    // is 96 / 255, about 0.376.
    EXPECT_NEAR(mesh->color_of("jacket").b, 0x60 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(into.find_path("Civilian")->get_component<SmokeEffect>()->rise_speed, 2);
}

TEST_F(SceneData, ABadLayerOrModelNameStopsTheLoadWithItsPlace) {
    struct Case {
        const char* component;
        const char* where;
    };
    // List positions in the path count from zero, so the second layer name is culling_mask/1. In
    // the last case the colour is absent, and the path still ends in the key that was expected
    // there.
    const Case cases[] = {
        {R"({"type": "Camera", "culling_mask": ["Default", "Sky"]})",
         "/objects/0/components/0/culling_mask/1"},
        {R"({"type": "MeshRenderer", "model": "spaceship"})", "/objects/0/components/0/model"},
        {R"({"type": "MeshRenderer", "colors": [{"name": "hat"}]})",
         "/objects/0/components/0/colors/0/color"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.component);
        Scene into("Test", -1);
        std::string error;
        std::string text =
            std::string(R"({"objects": [{"name": "A", "components": [)") + k.component + "]}]}";
        // A fresh scene and error string for each case keep one case's message from satisfying the
        // next.
        EXPECT_FALSE(load_scene_text(text, "scenes/bad.json", into, error));
        EXPECT_NE(error.find(std::string("scenes/bad.json: ") + k.where), std::string::npos)
            << error;
    }
}

// A placed character is dressed by naming only the parts that change; the rest of its
// template's palette stays as it was, in its order.
TEST_F(SceneData, APaletteWrittenByPartChangesOnlyThePartsItNames) {
    std::string error;
    // The template must be loaded before the scene, which finds it by the id given here,
    // people/man. Its palette order, jacket then skin, is what the indexes below rely on.
    ASSERT_NE(load_template_text(
                  R"({"name": "Man", "components": [{"type": "MeshRenderer", "model": "humanoid",
        "colors": [{"name": "jacket", "color": "#101010"}, {"name": "skin", "color": "#202020"}]}]})",
                  "people/man", error),
              nullptr)
        << error;
    Scene into("Test", -1);
    // Here colors is an object keyed by part instead of a list. On the templated object it is
    // merged into the palette: skin is replaced where it stands at index 1, hat is new and goes to
    // the end, and jacket is untouched at index 0.
    ASSERT_TRUE(load_scene_text(R"({"objects": [
        {"template": "people/man", "name": "Dressed",
         "overrides": {"": {"components": {"MeshRenderer": {"colors": {"skin": "#FF0000", "hat": "#00FF00"}}}}}},
        {"name": "Fresh", "components": [{"type": "MeshRenderer", "colors": {"wall": "#0000FF"}}]}
    ]})",
                                "scenes/test.json", into, error))
        << error;
    const auto& dressed = into.find_path("Dressed")->get_component<MeshRenderer>()->colors;
    // This has to be an assertion that ends the test, since the lines below index the vector
    // directly.
    ASSERT_EQ(dressed.size(), 3u);
    EXPECT_EQ(dressed[0].name, "jacket");
    EXPECT_NEAR(dressed[0].color.r, 0x10 / 255.0f, 1e-3f) << "parts not named keep their colour";
    EXPECT_EQ(dressed[1].name, "skin");
    EXPECT_EQ(dressed[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(dressed[2].name, "hat");
    EXPECT_EQ(dressed[2].color, (Color{0, 1, 0, 1}));
    // With no template behind it, the same object form builds a palette from nothing, so one named
    // part gives one entry.
    const auto& fresh = into.find_path("Fresh")->get_component<MeshRenderer>()->colors;
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].color, (Color{0, 0, 1, 1}));

    struct Case {
        const char* colors;
        const char* message;
    };
    // The path goes as deep as the fault: a bad colour is reported under its part, while a bad
    // part name or a value of the wrong kind is reported at colors itself. The first message stops
    // after the colon because only the place is checked there.
    const Case cases[] = {
        {R"({"skin": 7})", "scenes/bad.json: /objects/0/components/0/colors/skin: "},
        {R"({"": "#FF0000"})",
         "scenes/bad.json: /objects/0/components/0/colors: expected the name of a part"},
        {R"("#FF0000")",
         "scenes/bad.json: /objects/0/components/0/colors: expected a list of named colours or "
         "{\"part\": colour, ...}"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.colors);
        Scene bad("Test", -1);
        std::string text =
            std::string(
                R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "colors": )") +
            k.colors + "}]}]}";
        EXPECT_FALSE(load_scene_text(text, "scenes/bad.json", bad, error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the message must begin with the file and path, not just contain them.
        EXPECT_EQ(error.rfind(k.message, 0), 0u) << error;
    }
}
