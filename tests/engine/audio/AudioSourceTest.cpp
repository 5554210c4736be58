/*
 * Plays audio sources on the silent backend, where playback moves with simulated frames and so can
 * be checked to the frame. A source is configured, played and then followed through is_playing and
 * time while frames run. The listener's volume and pause are shared by the whole process, so the
 * fixture puts them in a known state around the tests.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/SceneObject.h"
#include "tests/support/RuntimeFixture.h"

#include <cmath>

using namespace veltrane;
using namespace veltrane::test;

namespace {

class AudioSourceTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Chosen after the base SetUp has prepared the runtime, and before a test creates a
        // source.
        Audio::use_silent();
        AudioListener::volume = 1;
        AudioListener::pause = false;
    }
    void TearDown() override {
        // A test that ends early while paused would otherwise leave this static set for whatever
        // runs next.
        AudioListener::pause = false;
        RuntimeFixture::TearDown();
    }
    AudioSource* source(const std::string& clip, bool loop = false, float pitch = 1) {
        // The fields are set after the component is added, which is enough here because these
        // sources start only when a test calls play.
        auto* s = Runtime::create_object("Speaker")->add_component<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        s->pitch = pitch;
        return s;
    }
    // Frames of 1/60 s that a clip lasts at a pitch.
    static int frames_of(const std::string& clip, float pitch = 1) {
        // Rounds up because a clip that ends partway through a frame still needs that whole frame:
        // 10.2 frames of sound take 11. The clip name must exist, as the lookup result is used
        // without a check.
        return int(std::ceil(ClipLibrary::find(clip)->length() / pitch * 60));
    }
};

} // namespace

TEST_F(AudioSourceTest, PlaysOnTheSilentBackendUntilItsClipEnds) {
    EXPECT_STREQ(Audio::backend_name(), "silent");
    AudioSource* s = source("gunshot");
    EXPECT_FALSE(s->is_playing());
    s->play();
    EXPECT_TRUE(s->is_playing());
    const int n = frames_of("gunshot");
    // One frame short of the rounded-up length is still inside the clip; the next frame crosses
    // its end and resets the time to 0.
    frames(n - 1);
    EXPECT_TRUE(s->is_playing());
    EXPECT_NEAR(s->time(), (n - 1) / 60.0f, 1e-3f);
    frames(1);
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, PitchChangesHowLongItPlays) {
    AudioSource* fast = source("gunshot", false, 2);
    AudioSource* slow = source("gunshot", false, 0.5f);
    fast->play();
    slow->play();
    frames(frames_of("gunshot", 2));
    EXPECT_FALSE(fast->is_playing());
    EXPECT_TRUE(slow->is_playing());
    // Tops up the frames already run to the slow source's full length, which is about four times
    // that of the fast one.
    frames(frames_of("gunshot", 0.5f) - frames_of("gunshot", 2));
    EXPECT_FALSE(slow->is_playing());
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysOnPastItsEnd) {
    AudioSource* s = source("rotor_loop", true);
    s->play();
    frames(3 * frames_of("rotor_loop") + 7);
    EXPECT_TRUE(s->is_playing());
    EXPECT_LT(s->time(), ClipLibrary::find("rotor_loop")->length());
    // Whole passes drop out and leave 7 frames, about 0.117 s. The tolerance takes up the rounding
    // in frames_of, which counts three times here.
    EXPECT_NEAR(s->time(), 7 / 60.0f, 0.02f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceAndUnpauseResumesWhereItStopped) {
    AudioSource* s = source("explosion");
    s->play();
    frames(30);
    const float at = s->time();
    AudioListener::pause = true;
    frames(1); // applied at the next frame's start, before any time passes
    EXPECT_FLOAT_EQ(s->time(), at);
    frames(600);
    EXPECT_FLOAT_EQ(s->time(), at);
    EXPECT_TRUE(s->is_playing()) << "a listener pause does not stop the source";
    AudioListener::pause = false;
    frames(1);
    // Unpausing is also applied at the start of the frame, so that same frame already moves
    // playback by 1/60 s.
    EXPECT_NEAR(s->time(), at + 1 / 60.0f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseAndUnpauseOfOneSource) {
    AudioSource* s = source("explosion");
    AudioSource* other = source("explosion");
    s->play();
    other->play();
    frames(10);
    s->pause();
    EXPECT_FALSE(s->is_playing());
    frames(10);
    // The paused source keeps its 10 frames while the other reaches 20. After unpause 5 more
    // frames give 15, whereas stop goes back to 0.
    EXPECT_NEAR(s->time(), 10 / 60.0f, 1e-4f);
    EXPECT_NEAR(other->time(), 20 / 60.0f, 1e-4f);
    s->unpause();
    EXPECT_TRUE(s->is_playing());
    frames(5);
    EXPECT_NEAR(s->time(), 15 / 60.0f, 1e-4f);
    s->stop();
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeWhenTheGameStandsStill) {
    AudioSource* s = source("explosion");
    s->play();
    Time::time_scale = 0;
    // Twelve frames still move playback by 0.2 s although game time gets none of it.
    frames(12);
    EXPECT_NEAR(s->time(), 12 / 60.0f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtEachEnableAndDisablingStops) {
    SceneObject* o = Runtime::create_object("Click");
    // Built and configured before it is added, since adding it to an active object enables it at
    // once and play_on_awake must be set by then. No frame runs in this test: each change acts
    // within its call.
    auto c = std::make_unique<AudioSource>();
    c->clip = "explosion";
    c->play_on_awake = true;
    auto* s = static_cast<AudioSource*>(o->add_component(std::move(c)));
    EXPECT_TRUE(s->is_playing());
    o->set_active(false);
    EXPECT_FALSE(s->is_playing());
    o->set_active(true);
    EXPECT_TRUE(s->is_playing());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, AnUnknownClipStaysSilentWithALogLine) {
    AudioSource* s = source("no such sound");
    s->play();
    EXPECT_FALSE(s->is_playing());
    EXPECT_TRUE(Log::contains("audio source: unknown clip"));
}

TEST_F(AudioSourceTest, ChangingTheClipTakesEffectAndDestroyingFreesTheVoice) {
    AudioSource* s = source("explosion");
    s->play();
    frames(2);
    // Counted while the source holds its voice, so its destruction must lower the count by exactly
    // one.
    const size_t voices = Audio::mixer().voice_count();
    s->clip = "click";
    s->play();
    EXPECT_NEAR(s->clip_length(), 0.05f, 1e-4f);
    frames(frames_of("click"));
    EXPECT_FALSE(s->is_playing());
    destroy(&s->object());
    // destroy takes effect at the end of a frame, so the voice is given back only after this one.
    frames(1);
    EXPECT_EQ(Audio::mixer().voice_count(), voices - 1);
}

TEST_F(AudioSourceTest, ListenerValuesAreProcessWideAndResetWithTheProcess) {
    AudioListener::volume = 0.25f;
    Runtime::create_scene("Other"); // a new scene replaces the old one
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.25f);
    // Changing scenes keeps the 0.25; only this reset brings the volume back to 1.
    TypeInfo::reset_all_statics();
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
}
