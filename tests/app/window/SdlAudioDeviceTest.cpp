#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::audio::sdl::test {
namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;

// SDL's driver without a sound card ("dummy") pulls audio like a real one, so the device's own thread
// is exercised; a driver name SDL does not know stands for a machine without any sound device.
class SdlAudioDeviceTest : public testing::Test {
protected:
    std::shared_ptr<SoftwareMixer> mixer = std::make_shared<SoftwareMixer>();
    void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioDeviceTest, TheDevicesThreadPlaysTheMixersVoicesOnAndStopsWhenTheDeviceStops) {
    UseDriver("dummy");
    SdlAudioDevice device(mixer);
    ASSERT_TRUE(device.Start()) << device.error();
    EXPECT_TRUE(device.isRunning());
    EXPECT_TRUE(device.Start()) << "starting a running device does nothing";
    auto voice = audio_test::PlayingVoice(*mixer, audio_test::ConstantClip(0.5f, 44100 * 60), 1.0f, false);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (voice->time() == 0.0f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(voice->time(), 0.0f) << "the device pulled frames from the mixer";
    device.Stop();
    EXPECT_FALSE(device.isRunning());
    float stopped = voice->time();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(voice->time(), stopped) << "once stopped, the mixer is no longer touched";
}

TEST_F(SdlAudioDeviceTest, WithoutASoundDeviceTheGamePlaysSilentlyAfterOneWarning) {
    UseDriver("no-such-driver");
    LogCapture log;
    std::unique_ptr<IAudioDevice> device = SdlAudioDevice::OpenOrSilent(mixer);
    ASSERT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
    EXPECT_TRUE(device->isRunning());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    ASSERT_FALSE(log.entries().empty());
    EXPECT_EQ(log.entries()[0].message.rfind("No sound device (", 0), 0u) << log.entries()[0].message;
    // The silent device still moves voices on by the frame's time, so clips end when they would.
    auto voice = audio_test::PlayingVoice(*mixer, audio_test::ConstantClip(0.5f, 441));
    device->Advance(0.5f);
    EXPECT_FALSE(voice->isPlaying());
}

}  // namespace
}  // namespace engine::audio::sdl::test
