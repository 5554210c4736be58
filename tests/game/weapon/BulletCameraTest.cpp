// The bullet camera of the firing range's deciding shot, frame by frame: the bullet stays in the
// picture and close to the camera from the muzzle to the hit, and the hit point is in the
// picture when the bullet strikes.
#include "app/headless/LookAim.h"
#include "app/session/MissionLauncher.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/state/Keys.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/bullet_follow_action.h"
#include "tests/support/ContentFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace veltrane::test {
namespace {

class BulletCameraTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        returning_player();
        EventSystem::reset();
    }
    void TearDown() override {
        EventSystem::reset();
        ContentFixture::TearDown();
    }
    void tap(const char* path) {
        SceneObject* o = Runtime::find_path(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(EventSystem::tap(*o)) << path;
        frames(1);
    }
};

// How the camera sees a point: its place in the picture (0..1 each way) and its distance.
struct Seen {
    Vec3 viewport;
    float distance;
    bool in_frame(float margin) const {
        return viewport.z > 0 && viewport.x >= margin && viewport.x <= 1 - margin &&
               viewport.y >= margin && viewport.y <= 1 - margin;
    }
};

Seen seen(const Camera& camera, Vec3 point) {
    return {camera.world_to_viewport_point(point),
            glm::distance(camera.transform().position(), point)};
}

std::string describe(const Seen& s) {
    return "at (" + std::to_string(s.viewport.x) + ", " + std::to_string(s.viewport.y) + ") " +
           std::to_string(s.distance) + " m away";
}

TEST_F(BulletCameraTest, TheBulletStaysInFrameAndNearFromTheMuzzleToTheHitAndTheHitShows) {
    std::string scene, error;
    ASSERT_TRUE(MissionLauncher::prepare_range(scene, error)) << error;
    ASSERT_TRUE(Runtime::load_scene_now(scene, &error)) << error;
    frames(150);
    tap("Canvas Of Panels/Briefing Panel/Accept");
    frames(30);
    SceneObject* head = Runtime::find_path("FiringRange(Clone)/Target80/Head");
    ASSERT_NE(head, nullptr);
    const Collider* collider = head->get_component<Collider>();
    ASSERT_NE(collider, nullptr);
    FPSController* look = FPSController::instance.get();
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(LookAim::at(*look, collider->transform().transform_point(collider->center)).result,
              LookAim::Result::Aimed);
    SceneObject* fire = EventSystem::find_bound("FPSInputControllerMobile", "Shoot");
    ASSERT_NE(fire, nullptr);
    ASSERT_TRUE(EventSystem::tap(*fire));
    for (int i = 0;
         i < 10 && !(bullet_follow_action::instance && bullet_follow_action::instance->muzzle); ++i)
        frames(1);

    bullet_follow_action* bullet = bullet_follow_action::instance.get();
    ASSERT_NE(bullet, nullptr) << "the deciding shot has no bullet camera";
    ASSERT_NE(bullet->muzzle.get(), nullptr) << "no marker where the shot hits";
    ASSERT_NE(bullet->BulletCamera.get(), nullptr);
    const Camera* camera = bullet->BulletCamera->get_component<Camera>();
    ASSERT_NE(camera, nullptr);
    const Vec3 hit = bullet->muzzle->transform().position();
    const float flight = glm::distance(bullet->transform().position(), hit);
    ASSERT_GT(flight, 20) << "too short a shot to show the ride";

    // The ride is slowed: up to 20 s of frames, until the bullet arrives.
    int frame = 0;
    for (; bullet->flag && frame < 1200; ++frame) {
        ASSERT_TRUE(camera->is_active_and_enabled()) << "frame " << frame;
        ASSERT_EQ(Camera::all_cameras().back(), camera)
            << "frame " << frame << ": another camera draws on top";
        const Seen b = seen(*camera, bullet->transform().position());
        // Close behind it, in the middle of the picture, not a wide shot with it at the edge.
        ASSERT_TRUE(b.in_frame(0.3f)) << "frame " << frame << ": the bullet is " << describe(b);
        ASSERT_LT(b.distance, 2.0f) << "frame " << frame << ": the bullet is " << describe(b);
        frames(1);
        if (!bullet) break;
    }
    ASSERT_FALSE(bullet->flag) << "the bullet never arrived";
    // The impact and the pull-back after it: the hit point stays in the picture.
    for (int after = 0; after < 30; ++after) {
        const Seen h = seen(*camera, hit);
        ASSERT_TRUE(h.in_frame(0.1f))
            << after << " frames after the hit, the hit point is " << describe(h);
        frames(1);
        if (!bullet || !camera->is_active_and_enabled()) break;
    }
}

} // namespace
} // namespace veltrane::test
