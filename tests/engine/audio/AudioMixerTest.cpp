/*
 * Renders one voice straight into a buffer, with no audio backend, and compares the output with
 * the samples of the source clip. The fixture starts the voice with given settings, mix writes
 * interleaved stereo at the clip's own rate, and the voice state tells how far playback got. As
 * both rates are equal, pitch alone decides how many clip samples pass per output frame.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace veltrane;

namespace {

// A ramp clip makes every sample tell where it came from.
AudioClip ramp(size_t frames) {
    AudioClip c;
    c.name = "ramp";
    // For 100 frames the values run from 1/101 to 100/101, so no sample equals the 0 that stands
    // for silence.
    for (size_t i = 0; i < frames; ++i)
        c.samples.push_back(float(i + 1) / float(frames + 1));
    return c;
}

// Member order matters: voice is created from mixer, so mixer has to come first. The buffer holds
// 200 stereo frames, the most a test may mix, and starts at 7 so that a slot left unwritten shows
// up.
struct MixerFixture : ::testing::Test {
    AudioClip clip = ramp(100);
    AudioMixer mixer;
    VoiceId voice = mixer.create_voice();
    std::vector<float> out = std::vector<float>(2 * 200, 7.0f);

    void start(float volume, float pitch, bool loop) {
        mixer.set_clip(voice, &clip);
        mixer.set_params(voice, volume, pitch, loop);
        mixer.play(voice);
    }
    void mix(int frames) { mixer.mix(out.data(), frames, 2, AudioClip::sample_rate); }
};

} // namespace

TEST_F(MixerFixture, MixesWithSourceAndListenerVolumeIntoEveryChannel) {
    start(0.5f, 1, false);
    mixer.set_listener(0.5f, false);
    mix(10);
    for (int f = 0; f < 10; ++f) {
        // Source volume 0.5 times listener volume 0.5 gives 0.25.
        EXPECT_FLOAT_EQ(out[2 * f], clip.samples[f] * 0.25f);
        EXPECT_FLOAT_EQ(out[2 * f + 1], clip.samples[f] * 0.25f);
    }
    EXPECT_NEAR(mixer.state(voice).position, 10.0 / AudioClip::sample_rate, 1e-9);
}

TEST_F(MixerFixture, PitchResamplesAndAOneShotStopsAtItsEnd) {
    start(1, 2, false);
    mix(60);
    // At pitch 2 output frame f reads sample 2f, so 100 samples last 50 frames and the other 10
    // must be overwritten with zeros.
    for (int f = 0; f < 50; ++f)
        EXPECT_FLOAT_EQ(out[2 * f], clip.samples[2 * f]) << f;
    for (int f = 50; f < 60; ++f)
        EXPECT_EQ(out[2 * f], 0.0f) << "silent after the end";
    EXPECT_FALSE(mixer.state(voice).playing);
    EXPECT_EQ(mixer.state(voice).position, 0);
}

TEST_F(MixerFixture, HalfPitchInterpolatesBetweenSamples) {
    start(1, 0.5f, false);
    mix(4);
    // Frame 1 lies at source position 0.5, midway between samples 0 and 1; frame 2 lands exactly
    // on sample 1.
    EXPECT_FLOAT_EQ(out[2 * 1], (clip.samples[0] + clip.samples[1]) / 2);
    EXPECT_FLOAT_EQ(out[2 * 2], clip.samples[1]);
}

TEST_F(MixerFixture, ALoopWrapsAndKeepsPlaying) {
    start(1, 1, true);
    mix(150);
    // Frame 120 is 20 samples into the second pass, and 150 frames end at position 50.
    EXPECT_FLOAT_EQ(out[2 * 120], clip.samples[20]);
    EXPECT_TRUE(mixer.state(voice).playing);
    EXPECT_NEAR(mixer.state(voice).position * AudioClip::sample_rate, 50, 1e-6);
}

TEST_F(MixerFixture, ListenerPauseSilencesAndHoldsThePosition) {
    start(1, 1, false);
    mix(10);
    mixer.set_listener(1, true);
    mix(20);
    for (int f = 0; f < 20; ++f)
        EXPECT_EQ(out[2 * f], 0.0f);
    // The pause has to hold against advance as well as mix.
    mixer.advance(1.0);
    EXPECT_NEAR(mixer.state(voice).position * AudioClip::sample_rate, 10, 1e-6);
    mixer.set_listener(1, false);
    mix(1);
    EXPECT_FLOAT_EQ(out[0], clip.samples[10]) << "resumes where it stopped";
}

TEST_F(MixerFixture, AReleasedVoiceIsForgottenAndItsSlotGetsANewIdentity) {
    start(1, 1, true);
    mixer.release(voice);
    mix(5);
    EXPECT_EQ(out[0], 0.0f);
    VoiceId next = mixer.create_voice();
    // The index is reused, so something else in the id must tell the two voices apart.
    EXPECT_EQ(next.index, voice.index);
    mixer.play(voice); // the old id no longer reaches the slot
    EXPECT_FALSE(mixer.state(next).playing);
    EXPECT_EQ(mixer.voice_count(), 1u);
}

TEST_F(MixerFixture, OutOfRangeSettingsAreClamped) {
    start(5, -1, false);
    mix(2);
    EXPECT_FLOAT_EQ(out[0], clip.samples[0]) << "volume clamps to 1";
    EXPECT_EQ(mixer.state(voice).position, 0) << "pitch clamps to 0: held";
}
