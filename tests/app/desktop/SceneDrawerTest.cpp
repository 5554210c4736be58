/*
 * Builds small scenes in the test runtime, gathers them into a draw list for a 1280 x 720 screen
 * and checks what that list holds. Each test creates its objects, runs frames so the scene takes
 * them in, then gathers and reads the meshes per camera view or the flat list of interface items,
 * where a lower index is drawn earlier. The tests of people with weapons also let an animation
 * controller reach its pose before they look at the hands. Player settings and queued input are
 * shared beyond one scene, so the tests that change them reset them at their end.
 */
#include "app/desktop/SceneDrawer.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MuzzleFlash.h"
#include "engine/services/TargetIndicators.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

#include <optional>
#include <utility>

using namespace veltrane;
using namespace veltrane::desktop;
using namespace veltrane::test;

namespace {

class SceneDrawerTest : public RuntimeFixture {
protected:
    // Makes a new drawer on each call, so two gathers in one test share the scene and the settings
    // but nothing kept inside a drawer.
    DrawList gather() {
        // Stands in for real font metrics: each byte is half the font size wide, so "PLAY" at size
        // 20 measures 4 * 20 * 0.5 = 40.
        SceneDrawer drawer([](const std::string& s, float size) {
            return static_cast<float>(s.size()) * size * 0.5f;
        });
        return drawer.gather(1280, 720);
    }
    // The mask is the raw set of layer bits the camera draws, so callers combine layer_bit values
    // or take bits out of all_layers. The transform is left at its default; tests that need
    // another viewpoint move the returned camera's object.
    Camera* camera(const char* name, float depth, LayerMask mask) {
        SceneObject* o = Runtime::create_object(name);
        Camera* c = o->add_component<Camera>();
        c->depth = depth;
        c->culling_mask.bits = mask;
        return c;
    }
    // A renderer left with its default model gives one mesh item, which the tests that count
    // meshes rely on. Callers that need a person or a weapon change the model on the returned
    // renderer.
    MeshRenderer* cube(const char* name, int layer) {
        SceneObject* o = Runtime::create_object(name);
        o->layer = layer;
        return o->add_component<MeshRenderer>();
    }
    // The main camera and one tracked target in front of it, so a marker is drawn.
    // A drawn person under the characters' animation controller.
    std::pair<MeshRenderer*, Animator*> animated_person(const char* name) {
        MeshRenderer* man = cube(name, layers::Default);
        man->model = ModelKind::Humanoid;
        man->cast_shadows = false;
        // The controller is looked up by name and can fail; the reason then goes into the test's
        // message instead of showing up later as a pose that is never reached.
        Animator* anim = man->object().add_component<Animator>();
        std::string error;
        EXPECT_TRUE(anim->set_controller("character", error)) << error;
        return {man, anim};
    }
    // The target gets no renderer, so what it adds to the draw list is its marker and no mesh. It
    // stands 10 units along +z from a camera left at its default transform, and it is registered
    // before tracking begins.
    void tracked_target() {
        Camera* cam = camera("Main Camera", 0, all_layers);
        cam->object().tag = "MainCamera";
        SceneObject* target = Runtime::create_object("Target");
        target->transform().set_position({0, 0, 10});
        TargetIndicators::add_target(target);
        TargetIndicators::begin_tracking();
    }
};

} // namespace

TEST_F(SceneDrawerTest, CamerasDrawInDepthOrderOnlyTheLayersTheyCull) {
    // The camera with the greater depth is created first, so the order of the views can come from
    // depth and not from creation. The two masks are complements: GunView is the one layer the
    // first has and the one layer the second lacks.
    camera("Gun camera", 1, layer_bit(layer_from_name("GunView")));
    camera("World camera", 0, all_layers & ~layer_bit(layer_from_name("GunView")));
    cube("Street", layers::Default)->color = {1, 0, 0, 1};
    cube("Rifle", layer_from_name("GunView"))->color = {0, 0, 1, 1};
    frames(1);
    DrawList list = gather();
    ASSERT_EQ(list.views.size(), 2u);
    ASSERT_EQ(list.views[0].meshes.size(), 1u);
    EXPECT_EQ(list.views[0].meshes[0].colour, (Color{1, 0, 0, 1}))
        << "the world camera, drawn first, shows the street";
    ASSERT_EQ(list.views[1].meshes.size(), 1u);
    EXPECT_EQ(list.views[1].meshes[0].colour, (Color{0, 0, 1, 1}))
        << "the rifle only in its own camera";
}

TEST_F(SceneDrawerTest, HiddenObjectsAndSwitchedOffRenderersAreNotDrawn) {
    camera("Camera", 0, all_layers);
    cube("Shown", layers::Default);
    // The two ways of hiding are tried separately: here the whole object is inactive, on the next
    // line the object stays active and its renderer alone is off.
    cube("Hidden", layers::Default)->object().set_active(false);
    cube("Off", layers::Default)->set_enabled(false);
    frames(1);
    EXPECT_EQ(gather().views.at(0).meshes.size(), 1u);
}

TEST_F(SceneDrawerTest, ModelPartsTakeThePaletteColoursOfTheirSlots) {
    camera("Camera", 0, all_layers);
    MeshRenderer* man = cube("Man in grey jacket", layers::Default);
    man->model = ModelKind::Humanoid;
    man->cast_shadows = false;
    man->set_color("jacket", {0.5f, 0.5f, 0.5f, 1});
    frames(1);
    DrawList list = gather();
    const auto& meshes = list.views.at(0).meshes;
    int grey = 0;
    // Counts parts by exact colour, which works because grey is given to the jacket slot alone.
    // The check is for at least 3, so a jacket built from more parts still passes.
    for (const MeshItem& m : meshes)
        grey += m.colour == Color{0.5f, 0.5f, 0.5f, 1} ? 1 : 0;
    EXPECT_GE(grey, 3) << "torso and both arms wear the jacket";
}

TEST_F(SceneDrawerTest, AShapeCarriesItsMaterialAndAModelItsPartsOwnSurfaces) {
    camera("Camera", 0, all_layers);
    MeshRenderer* wall = cube("Wall", layers::Default);
    wall->material = SurfaceMaterial::Brick;
    frames(1);
    // Guards the index on the next line, since reading meshes[0] of an empty list would be
    // undefined behaviour.
    ASSERT_EQ(gather().views.at(0).meshes.size(), 1u);
    EXPECT_EQ(gather().views.at(0).meshes[0].surface, Surface::Brick);
    wall->material = SurfaceMaterial::None;
    frames(1);
    EXPECT_EQ(gather().views.at(0).meshes[0].surface, Surface::Plain)
        << "no material keeps the plain colour";
}

TEST_F(SceneDrawerTest, PeopleOutOfSightAreLeftOutAndFarOnesDrawnWithFewerParts) {
    Camera* cam = camera("Camera", 0, all_layers);
    cam->field_of_view = 60;
    MeshRenderer* man = cube("Man", layers::Default);
    man->model = ModelKind::Humanoid;
    man->cast_shadows = false;
    // Moves the same man, runs a frame so the new position counts, and returns how many parts are
    // left of him. The three distances differ in nothing else, so a change in the count comes from
    // where he stands.
    auto parts_at = [&](Vec3 at) {
        man->object().transform().set_position(at);
        frames(1);
        return gather().views.at(0).meshes.size();
    };
    const size_t near = parts_at({0, 0, 4}), far = parts_at({0, 0, 60});
    EXPECT_GT(near, far) << "the face and fingers are left out where they cannot show";
    // A lower bound on the far figure, so that dropping detail cannot pass by dropping nearly the
    // whole body.
    EXPECT_GT(far, 10u);
    EXPECT_EQ(parts_at({0, 0, -30}), 0u) << "behind the camera";
}

TEST_F(SceneDrawerTest, InterfaceComesBackToFrontWithTextRunsAndFills) {
    camera("Camera", 0, all_layers);
    SceneObject* canvas = Runtime::create_object("Canvas");
    canvas->add_component<Canvas>();
    SceneObject* panel = Runtime::create_object("Panel", canvas);
    panel->add_component<RectLayout>()->size_delta = {200, 100};
    Image* img = panel->add_component<Image>();
    // Radial360 reaches the quad as the plain number 3, the same value the sprite painter takes
    // for a radial fill.
    img->fill_method = FillMethod::Radial360;
    img->fill_amount = 0.25f;
    SceneObject* label = Runtime::create_object("Label", panel);
    label->add_component<RectLayout>()->size_delta = {200, 100};
    label->add_component<Text>()->text = "Kill the <color=#FF0000>target</color>";
    frames(1);
    DrawList list = gather();
    // One item for the panel's image and one for its child label, parent first, so the text lies
    // on top of the panel.
    ASSERT_EQ(list.ui.size(), 2u);
    EXPECT_FALSE(list.ui[0].is_text);
    EXPECT_EQ(list.ui[0].quad.fill_method, 3);
    EXPECT_FLOAT_EQ(list.ui[0].quad.fill_amount, 0.25f);
    // The panel is centred by default: (1280 - 200) / 2 = 540 and (720 - 100) / 2 = 310.
    EXPECT_EQ(list.ui[0].quad.rect, (Rect{540, 310, 200, 100}))
        << "centred on the 1280 x 720 screen";
    ASSERT_TRUE(list.ui[1].is_text);
    // The colour tag splits the text in two: run 0 is the part before the tag in the text's own
    // colour, run 1 the tagged word in red. The tags themselves are not part of a run.
    ASSERT_EQ(list.ui[1].text.runs.size(), 2u);
    EXPECT_EQ(list.ui[1].text.runs[1].text, "target");
    EXPECT_EQ(list.ui[1].text.runs[1].colour, (Color{1, 0, 0, 1}));
}

TEST_F(SceneDrawerTest, TargetMarkersShowOverTheControlsButUnderARaisedPanelOrAFlash) {
    tracked_target();
    auto canvas_with_panel = [&](const char* name, int order, float alpha) {
        SceneObject* c = Runtime::create_object(name);
        c->add_component<Canvas>()->sorting_order = order;
        SceneObject* panel = Runtime::create_object("Panel", c);
        panel->add_component<RectLayout>()->size_delta = {1280, 720};
        panel->add_component<Image>()->color.a = alpha;
        return c;
    };
    // The look area spans the screen but shows nothing.
    canvas_with_panel("Controls", 0, 0);
    SceneObject* result = canvas_with_panel("Result", 0, 0.2f);
    // The marker's index equals the number of items drawn beneath it, so each expected value
    // counts panels. The fully clear Controls panel still takes a place in the list and counts as
    // one. A result of -1 means no marker was drawn at all.
    auto marker_index = [&] {
        frames(1);
        DrawList list = gather();
        for (size_t i = 0; i < list.ui.size(); ++i)
            if (list.ui[i].quad.sprite == "diamond") return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(marker_index(), 2) << "over both panels while neither is raised";
    result->get_component<Canvas>()->sorting_order = 101;
    EXPECT_EQ(marker_index(), 1) << "between the controls and the raised result panel";
    result->get_component<Canvas>()->sorting_order = 0;
    // The flash has the same sorting order as the others but is created last, so it comes after
    // both panels. The marker stays at 2, above Controls and Result and below the flash; once the
    // flash has a sprite, the marker moves above it to 3.
    SceneObject* flash = canvas_with_panel("White Flash", 0, 1);
    EXPECT_EQ(marker_index(), 2) << "under a flash that whites out the screen";
    flash->get_component_in_children<Image>()->sprite = "vignette";
    EXPECT_EQ(marker_index(), 3) << "a shaped overlay leaves the view and the markers";
}

TEST_F(SceneDrawerTest, TheSettingsScaleTextsAndGiveTargetMarkersAShapeOfTheirOwn) {
    tracked_target();
    SceneObject* canvas = Runtime::create_object("Canvas");
    canvas->add_component<Canvas>();
    SceneObject* label = Runtime::create_object("Label", canvas);
    label->add_component<RectLayout>()->size_delta = {200, 40};
    label->add_component<Text>()->font_size = 20;
    frames(1);
    // Collects the sprites of the non-text items. The canvas holds a label and no image, so the
    // list is exactly what the marker is made of.
    auto sprites = [&] {
        std::vector<std::string> out;
        for (const UiItem& item : gather().ui)
            if (!item.is_text) out.push_back(item.quad.sprite);
        return out;
    };
    auto text_size = [&] {
        for (const UiItem& item : gather().ui)
            if (item.is_text) return item.text.size;
        return 0.0f;
    };
    EXPECT_EQ(sprites(), std::vector<std::string>{"diamond"});
    EXPECT_FLOAT_EQ(text_size(), 20);
    // No frame runs between these changes and the next checks, so the settings have to be read
    // while gathering. The text then goes from 20 to 20 * 1.4 = 28, though the component's
    // font_size stays 20.
    PlayerSettings::current().colour_blind_markers = true;
    PlayerSettings::current().text_scale = 1.4f;
    EXPECT_EQ(sprites(), (std::vector<std::string>{"ring", "ring", "circle"}))
        << "a ringed dot, not a red diamond";
    EXPECT_FLOAT_EQ(text_size(), 28);
    PlayerSettings::reset();
    TargetIndicators::reset();
}

TEST_F(SceneDrawerTest, TheKeyboardFocusIsAFrameOverTheButtonAndItsLabelUnderWhatComesLater) {
    camera("Camera", 0, all_layers);
    SceneObject* canvas = Runtime::create_object("Canvas");
    canvas->add_component<Canvas>();
    SceneObject* play = Runtime::create_object("Play", canvas);
    play->add_component<RectLayout>()->size_delta = {200, 100};
    play->add_component<Image>();
    play->add_component<Button>();
    SceneObject* label = Runtime::create_object("Label", play);
    label->add_component<RectLayout>()->size_delta = {200, 100};
    label->add_component<Text>()->text = "PLAY";
    // A small image over the middle of the button, created after it, to show that the focus frame
    // belongs to the button's place in the order and is not simply put on top of everything. It
    // takes no pointer hits.
    SceneObject* later = Runtime::create_object("Later", canvas);
    later->add_component<RectLayout>()->size_delta = {20, 20};
    later->add_component<Image>()->raycast_target = false;
    frames(1);
    EXPECT_EQ(gather().ui.size(), 3u) << "no frame before a key is pressed";
    // The key is queued before the frame that handles it. With one button on the canvas, the focus
    // has just one place to go.
    Input::queue_key(Key::Down, true);
    frames(1);
    const DrawList list = gather();
    // The 3 earlier items plus 4 frame edges: 0 is the button's image, 1 its label, 2 to 5 the
    // edges and 6 the later image.
    ASSERT_EQ(list.ui.size(), 7u);
    EXPECT_TRUE(list.ui[1].is_text);
    // The button spans x 540 to 740 and y 310 to 410. A gap of 5 and a thickness of 3 put the
    // frame's outer edge 8 out: 540 - 8 = 532, 310 - 8 = 302, width 200 + 16 = 216. The right edge
    // starts at 740 + 5 = 745.
    EXPECT_EQ(list.ui[2].quad.rect, (Rect{532, 302, 216, 3})) << "the bottom edge, 5 px out";
    EXPECT_EQ(list.ui[5].quad.rect, (Rect{745, 302, 3, 116})) << "the right edge";
    EXPECT_EQ(list.ui[6].quad.rect.width, 20) << "the later image draws over the frame";
    Input::reset();
    EventSystem::reset();
}

TEST_F(SceneDrawerTest, APoseHoldsARifleOnlyForSomeoneWhoHasOne) {
    // What the person carries (a child drawn as a weapon, shown or not) and whether the rifle
    // pose then shows a rifle in their hands.
    struct Case {
        const char* name;
        // Empty means no weapon child at all, which differs from a weapon that is there but
        // inactive: the first lets the pose supply its own rifle, the second leaves the hands
        // empty.
        std::optional<ModelKind> weapon;
        bool weapon_shown, rifle_in_hands;
    };
    const Case cases[] = {
        {"a pose in the gallery, with no weapon of its own", std::nullopt, false, true},
        {"a civilian whose pistol is put away", ModelKind::Pistol, false, false},
        {"a man with a pistol", ModelKind::Pistol, true, false},
        {"a guard with his rifle", ModelKind::Rifle, true, true},
        {"a guard whose rifle is put away", ModelKind::Rifle, false, false},
    };
    Camera* cam = camera("Camera", 0, all_layers);
    cam->object().transform().set_position({0, 1, -3});
    for (const Case& c : cases) {
        auto [man, anim] = animated_person(c.name);
        anim->set_bool("Rifle Idle", true);
        if (c.weapon) {
            SceneObject* weapon = Runtime::create_object("Weapon");
            weapon->set_parent(&man->object(), false);
            // Behind the camera, so only what the person holds is drawn.
            weapon->transform().set_position({0, 1, -30});
            weapon->add_component<MeshRenderer>()->model = *c.weapon;
            weapon->set_active(c.weapon_shown);
        }
        // Enough frames for the controller to pass from its starting state into the rifle pose;
        // the assertion below stops the test if it has not arrived.
        frames(40);
        ASSERT_EQ(anim->current_pose(), "rifle_idle") << c.name;
        int metal = 0;
        const DrawList list = gather();
        // Metal surfaces serve as the sign of a weapon, as the person's own parts have none: the
        // cases that expect empty hands need a count of exactly 0.
        for (const MeshItem& m : list.views.at(0).meshes)
            metal += m.surface == Surface::Metal ? 1 : 0;
        EXPECT_EQ(metal > 0, c.rifle_in_hands) << c.name;
        // Removes this person and runs a frame before the next case, so that the next count does
        // not include his rifle.
        Runtime::destroy(&man->object());
        frames(1);
    }
}

TEST_F(SceneDrawerTest, AGunmanOpeningFireAimsTheWeaponHeCarriesWithTheFlashAtItsMuzzle) {
    // Whatever state the script sets, the weapon comes up in the hands, level and forward, from
    // wherever the weapon object itself was left (here off to one side at the hip).
    struct Case {
        const char* name;
        ModelKind weapon;
        const char* state;
        float muzzle_from, muzzle_to; // how far ahead of the body the muzzle is
    };
    const Case cases[] = {
        {"a rifleman told to shoot", ModelKind::Rifle, "Shoot", 1.0f, 1.5f},
        {"a rifleman firing his rifle", ModelKind::Rifle, "Firing Rifle", 1.0f, 1.5f},
        {"a pistol man told to shoot", ModelKind::Pistol, "Shoot", 0.6f, 1.0f},
        {"a pistol man told to fire a rifle", ModelKind::Pistol, "Firing Rifle", 0.6f, 1.0f},
    };
    Camera* cam = camera("Camera", 0, all_layers);
    cam->object().transform().set_position({1, 1.5f, -4});
    for (const Case& c : cases) {
        auto [man, anim] = animated_person(c.name);
        SceneObject* weapon = Runtime::create_object("Weapon");
        weapon->set_parent(&man->object(), false);
        weapon->transform().set_position({3, 1, 0});
        MeshRenderer* gun = weapon->add_component<MeshRenderer>();
        gun->model = c.weapon;
        gun->cast_shadows = false;
        SceneObject* flash = Runtime::create_object("Muzzle Flash");
        // As a child of the weapon, the flash has to follow it to where it is drawn in the hands,
        // not to where the weapon object stands at x = 3. Its local z puts it at the muzzle: 0.95
        // ahead for a rifle, 0.28 for a pistol.
        flash->set_parent(weapon, false);
        flash->transform().set_local_position(
            {0, 0.03f, c.weapon == ModelKind::Rifle ? 0.95f : 0.28f});
        flash->add_component<MuzzleFlash>()->duration = 0;
        anim->set_bool(c.state, true);
        frames(40);
        const DrawList list = gather();
        std::optional<Vec3> core;
        // The fourth column of the world matrix is a part's position. The limit of x < 1 lies
        // between the body at 0 and the weapon object at 3, so it catches a gun drawn in the wrong
        // place. The first additive item is taken as the flash's core.
        for (const MeshItem& m : list.views.at(0).meshes) {
            const Vec3 at(m.world[3]);
            EXPECT_LT(at.x, 1.0f) << c.name << ": drawn where the weapon object stands";
            if (m.additive && !core) core = at;
        }
        ASSERT_TRUE(core) << c.name;
        EXPECT_GT(core->z, c.muzzle_from) << c.name;
        EXPECT_LT(core->z, c.muzzle_to) << c.name;
        EXPECT_NEAR(core->y, 1.5f, 0.25f) << c.name << ": at shoulder height";
        EXPECT_NEAR(core->x, 0.15f, 0.1f) << c.name << ": in the right hand";
        Runtime::destroy(&man->object());
        frames(1);
    }
}
