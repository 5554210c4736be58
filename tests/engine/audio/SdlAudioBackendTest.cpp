/*
 * Opens a real SDL device on the dummy driver and watches its thread move a voice through a clip,
 * then checks that closing the device stops that movement. The mixer is shared between the test
 * and the device thread.
 */
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace veltrane;

// The device thread mixes the voices: with SDL's dummy driver it runs without sound hardware.
TEST(SdlAudioBackend, TheDeviceThreadMovesVoicesOn) {
    Log::set_echo(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    // SDL reads the variable while opening, so it is set before this call and can be removed right
    // after.
    auto backend = SdlAudioBackend::open(mixer);
    unsetenv("SDL_AUDIODRIVER");
    if (!backend) GTEST_SKIP() << "no audio driver in this environment";
    EXPECT_STREQ(backend->name(), "sdl");
    EXPECT_GT(backend->device_rate(), 0);
    VoiceId v = mixer.create_voice();
    mixer.set_clip(v, ClipLibrary::find("suspense"));
    mixer.play(v);
    // The deadline keeps the wait from hanging if the thread never mixes.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.state(v).position == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(mixer.state(v).position, 0);
    backend.reset();
    const double held = mixer.state(v).position;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(mixer.state(v).position, held) << "closed: no more mixing";
}
