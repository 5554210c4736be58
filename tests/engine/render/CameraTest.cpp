/*
 * Checks how Camera maps points between world, viewport and screen, which camera counts as main,
 * the drawing order and the reading of culling masks. Cameras are real components on scene objects
 * made through the runtime fixture, so tags, active state and creation order act as they do in a
 * scene. Expected pixels depend on the shared Display size, which is therefore reset before and
 * after each test.
 */
#include "engine/render/Camera.h"
#include "engine/core/FieldOps.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "tests/support/RuntimeFixture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

using namespace veltrane;
using namespace veltrane::test;

namespace {

class CameraTest : public RuntimeFixture {
protected:
    // The base fixture is set up first and torn down last, so the display is reset while the
    // runtime is in place.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Display::reset();
    }
    void TearDown() override {
        Display::reset();
        RuntimeFixture::TearDown();
    }
    // The camera stays attached to its new object, so tests hold the pointer without deleting it.
    // The order of calls matters where the main camera or the drawing order is checked.
    Camera* camera(const std::string& name, const std::string& tag = "Untagged") {
        SceneObject* o = Runtime::create_object(name);
        o->tag = tag;
        return o->add_component<Camera>();
    }
};

// The tolerance applies to each axis separately, not to the distance between the points.
void expect_near(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST_F(CameraTest, AtTheOriginLookingForwardTheAxisMapsToTheCentreAndTheEdgesToTheBorders) {
    Camera* c = camera("Cam");
    c->field_of_view = 90; // half height at distance d is d
    // The reset display is 1280 by 720, so the view axis lands on 640, 360. The z of a screen
    // point is the depth in front of the camera, not a value from 0 to 1.
    expect_near(c->world_to_screen_point({0, 0, 10}), {640, 360, 10}, 1e-3f);
    // A height of 10 at depth 10 is the upper edge and gives y = 720, so screen y grows upward
    // from the bottom.
    expect_near(c->world_to_screen_point({0, 10, 10}), {640, 720, 10}, 1e-3f);
    // Half the width at depth 10 is 10 * 1280 / 720, about 17.78, so this point is the lower left
    // corner.
    expect_near(c->world_to_screen_point({-10 * 1280.0f / 720, -10, 10}), {0, 0, 10}, 1e-2f);
    EXPECT_LT(c->world_to_screen_point({0, 0, -5}).z, 0) << "behind the camera";
    // Viewport points run from 0 to 1 across the view: 10 of 17.78 to the right is 0.5 + 0.28125 =
    // 0.78125.
    expect_near(c->world_to_viewport_point({10, 0, 10}), {0.5f + 0.5f * 720 / 1280.0f, 0.5f, 10},
                1e-4f);
    // A positive X angle looks down, a positive Y angle turns toward +X.
    c->transform().set_euler_angles({45, 0, 0});
    // Turned 45 degrees down, the camera looks straight at this point, so it is centred and its
    // depth is its full distance, the root of 200, about 14.14.
    expect_near(c->world_to_screen_point({0, -10, 10}), {640, 360, std::sqrt(200.0f)}, 1e-3f);
    c->transform().set_euler_angles({0, 90, 0});
    expect_near(c->world_to_screen_point({10, 0, 0}), {640, 360, 10}, 1e-3f);
    EXPECT_LT(c->world_to_screen_point({10, 0, 1}).x, 640) << "+Z is now on the left";
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripForPosesViewportsAndDisplaySizes) {
    struct Case {
        Vec3 position, euler;
        float fov;
        Rect rect;
        int width, height;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 60, {0, 0, 1, 1}, 1280, 720},
        {{3, 2, -7}, {20, 135, 0}, 40, {0, 0, 1, 1}, 1280, 720},
        {{-1, 5, 2}, {-10, 300, 15}, 8, {0.25f, 0.1f, 0.5f, 0.5f}, 1920, 1080},
        {{0, 1.7f, 0}, {5, 45, 0}, 60, {-0.5f, 0, 1, 1}, 800, 600}, // reaches past the left edge
    };
    for (const Case& k : cases) {
        Display::set_size(k.width, k.height);
        Camera* c = camera("Cam");
        c->transform().set_position(k.position);
        c->transform().set_euler_angles(k.euler);
        c->field_of_view = k.fov;
        c->rect = k.rect;
        // The last point lies outside the display, so the mapping must carry on past the borders
        // and not clamp.
        for (Vec3 screen :
             {Vec3{100, 50, 3}, Vec3{640, 360, 50}, Vec3{1200, 700, 0.5f}, Vec3{-20, 900, 12}}) {
            const Vec3 world = c->screen_to_world_point(screen);
            // The allowed error grows with depth because rounding does too: 0.1 at depth 50, but
            // 0.002 for depths up to 1.
            expect_near(c->world_to_screen_point(world), screen, 2e-3f * std::max(1.0f, screen.z));
            // The ray through the point passes through the same world point.
            Ray ray = c->screen_point_to_ray({screen.x, screen.y});
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
            const Vec3 to = world - ray.origin;
            expect_near(glm::normalize(to), ray.direction, 1e-3f);
            // The dot product with forward measures depth along the view axis. The straight
            // distance to the camera would be larger for points away from the centre.
            EXPECT_NEAR(glm::dot(ray.origin - c->transform().position(), c->transform().forward()),
                        c->near_clip_plane, 1e-4f)
                << "rays start on the near plane";
        }
        // Each pass makes a new camera, so the old one is destroyed and a frame is run before the
        // next pass.
        destroy(&c->object());
        frames(1);
    }
}

TEST_F(CameraTest, TheMatricesAgreeWithThePointMapping) {
    Camera* c = camera("Cam");
    c->transform().set_position({4, 3, -2});
    c->transform().set_euler_angles({15, 60, 0});
    c->field_of_view = 35;
    const Vec3 world{10, 1, 12};
    // Read from right to left: the view matrix takes the world point into camera space, then the
    // projection takes it to clip space.
    const Vec4 clip = c->projection_matrix() * c->view_matrix() * Vec4(world, 1);
    const Vec3 v = c->world_to_viewport_point(world);
    // Dividing by w gives -1 to 1 across the view, and half of that plus 0.5 gives the 0 to 1 of
    // viewport points. The w itself is the depth.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-4f);
    EXPECT_NEAR(clip.w, v.z, 1e-4f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = camera("Other");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* off = camera("Off", "MainCamera");
    off->set_enabled(false);
    Camera* hidden = camera("Hidden", "MainCamera");
    hidden->object().set_active(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* fps = camera("FPSCamera", "MainCamera");
    Camera* later = camera("Later", "MainCamera");
    // Both cameras qualify, and the one created first is chosen.
    EXPECT_EQ(Camera::main(), fps);
    fps->set_enabled(false);
    EXPECT_EQ(Camera::main(), later);
    off->set_enabled(true);
    // This camera was enabled last but created before the others that qualify, so creation order
    // decides and not the order of enabling.
    EXPECT_EQ(Camera::main(), off);
    (void)untagged;
}

TEST_F(CameraTest, CamerasDrawInDepthOrder) {
    Camera* a = camera("A");
    Camera* b = camera("B");
    Camera* c = camera("C");
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    // Lower depth comes first. The cameras a and c tie at 2 and keep the order in which they were
    // created.
    EXPECT_EQ(Camera::all_cameras(), (std::vector<Camera*>{b, a, c}));
}

TEST_F(CameraTest, CullingMasksReadFromDataByLayerName) {
    // The mask is read and written through the field's type information, without naming the
    // member's own type.
    const FieldInfo* f = Camera::static_type().field("culling_mask");
    ASSERT_NE(f, nullptr);
    Camera* c = camera("Cam");
    struct Case {
        nlohmann::json data;
        bool ok;
        LayerMask bits;
        std::string problem;
    };
    // A bare number is taken as the mask itself, so 256 is bit 8, the bit of GunView. Inside an
    // array only names are accepted, which is why 3 is refused there.
    const Case cases[] = {
        {"Everything", true, all_layers, ""},
        {"Nothing", true, 0, ""},
        {nlohmann::json::array({"Default", "GunView"}), true,
         layer_bit(layers::Default) | layer_bit(layer_from_name("GunView")), ""},
        {256, true, layer_bit(layer_from_name("GunView")), ""},
        {nlohmann::json::array({"Default", "Scenery"}), false, 0, "unknown layer \"Scenery\""},
        {"Some", false, 0, "expected \"Everything\""},
        {nlohmann::json::array({3}), false, 0, "expected a layer name"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.data.dump());
        ReadContext ctx;
        // A starting value that no case expects, so a read that reports success without storing
        // anything is noticed.
        c->culling_mask.bits = 12345;
        bool ok = f->type->read(f->address(*c), k.data, ctx, "/components/0/culling_mask");
        EXPECT_EQ(ok, k.ok);
        if (ok) {
            EXPECT_EQ(c->culling_mask.bits, k.bits);
            // The written form need not match the input, for example a number may come back as
            // names. What counts is that reading it again gives the same bits.
            nlohmann::json back;
            f->type->write(f->address(*c), back);
            ReadContext again;
            c->culling_mask.bits = 0;
            ASSERT_TRUE(f->type->read(f->address(*c), back, again, ""));
            EXPECT_EQ(c->culling_mask.bits, k.bits) << "written back the same";
        } else {
            EXPECT_NE(ctx.error.problem.find(k.problem), std::string::npos) << ctx.error.problem;
            // rfind with position 0 tests for a prefix, so the pointer may go on to name the
            // faulty array element.
            EXPECT_EQ(ctx.error.pointer.rfind("/components/0/culling_mask", 0), 0u);
        }
    }
    c->culling_mask.bits = layer_bit(layer_from_name("GunView"));
    EXPECT_TRUE(c->draws_layer(layer_from_name("GunView")));
    EXPECT_FALSE(c->draws_layer(layers::Default));
    // A layer number beyond the bits of the mask is answered with false.
    EXPECT_FALSE(c->draws_layer(99));
}
