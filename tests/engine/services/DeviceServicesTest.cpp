/*
 * Checks sharing, push registration, display metrics and the quit flag without a real window or
 * device. These services keep static state, so the fixture resets them before each test, and puts
 * the display and quit flag back afterwards so that a changed size or a requested quit does not
 * reach other tests.
 */
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/platform/Share.h"
#include "engine/services/PushMessaging.h"
#include "engine/services/ServiceCallbacks.h"
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::test;

namespace {

class DeviceServices : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Share::reset();
        PushMessaging::reset();
        ServiceCallbacks::clear();
        Display::reset();
        Application::reset();
    }
    void TearDown() override {
        Display::reset();
        Application::reset();
        RuntimeFixture::TearDown();
    }
};

} // namespace

TEST_F(DeviceServices, ShareRecordsTheTextWithoutAWindowAndSaysSoForAWhile) {
    EXPECT_EQ(Share::notice(), "");
    EXPECT_TRUE(Share::share_text("Veltrane", "Try it: https://example.com/game"));
    EXPECT_EQ(Share::last_text(), "Veltrane\nTry it: https://example.com/game");
    EXPECT_EQ(Share::notice(), "Copied to the clipboard");
    EXPECT_EQ(Share::share_count(), 1);
    Time::time_scale = 0; // the notice runs on real time
    // One frame more than the notice lasts, so that rounding can't leave it just short of its end.
    frames(int(Share::notice_seconds * 60) + 1);
    EXPECT_EQ(Share::notice(), "");
    // With neither title nor text there is nothing to share, and the count stays as it was.
    EXPECT_FALSE(Share::share_text("", ""));
    EXPECT_EQ(Share::share_count(), 1);
}

TEST_F(DeviceServices, PushRegistrationNeverLogsItsToken) {
    std::string token;
    int calls = 0;
    Quiet* owner = Runtime::create_object("fcm")->add_component<Quiet>();
    EXPECT_TRUE(PushMessaging::register_device(owner->handle(), [&](const std::string& t) {
        token = t;
        ++calls;
    }));
    EXPECT_TRUE(PushMessaging::registered());
    // The device counts as registered at once, but the token comes through the call-back queue, a
    // frame or more later.
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 1);
    // The token must not be empty for the search below to mean anything, since an empty string is
    // found in every line.
    ASSERT_FALSE(token.empty());
    for (const std::string& line : Log::lines())
        EXPECT_EQ(line.find(token), std::string::npos) << line;

    // Gone before its call-back (its scene unloaded): nothing reaches it.
    PushMessaging::register_device(owner->handle(), [&](const std::string&) { ++calls; });
    Runtime::create_scene("Other");
    frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(DeviceServices, DisplayMetricsIgnoreNonsenseAndQuitIsAFlag) {
    EXPECT_EQ(Display::width(), 1280);
    EXPECT_EQ(Display::height(), 720);
    Display::set_size(1920, 1080);
    // A size with one bad side is dropped whole: the height stays 1080 and does not become 500.
    // The dpi pair below works the same way, so 96 is not taken.
    Display::set_size(0, 500);
    Display::set_dpi(401, 402);
    Display::set_dpi(-1, 96);
    EXPECT_EQ(Display::width(), 1920);
    EXPECT_EQ(Display::height(), 1080);
    EXPECT_FLOAT_EQ(Display::dpi_x(), 401);
    EXPECT_FLOAT_EQ(Display::dpi_y(), 402);
    EXPECT_FALSE(Application::quit_requested());
    Application::quit();
    EXPECT_TRUE(Application::quit_requested());
}
