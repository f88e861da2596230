// The SDL_mixer backend of the audio layer on SDL's dummy audio driver (which consumes samples in
// real time, so the finished callback really arrives from the audio thread).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/SdlAudio.h"

namespace {

using engine::Audio;
using engine::platform::AudioDevice;
using engine::platform::SdlAudio;

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio::Reset();
        if (!device.Open()) GTEST_SKIP() << "no audio device, not even the dummy driver";
        backend = std::make_unique<SdlAudio>();
    }
    void TearDown() override {
        backend.reset();
        device.Close();
        Audio::Reset();
    }
    // Waits up to `seconds` of real time for `done`; returns the seconds waited, or -1.
    template <typename F>
    double WaitFor(F done, double seconds) {
        Uint64 start = SDL_GetPerformanceCounter();
        double f = static_cast<double>(SDL_GetPerformanceFrequency());
        while (true) {
            double waited = static_cast<double>(SDL_GetPerformanceCounter() - start) / f;
            if (done()) return waited;
            if (waited > seconds) return -1.0;
            SDL_Delay(5);
        }
    }

    AudioDevice device;
    std::unique_ptr<SdlAudio> backend;
};

TEST_F(SdlAudioTest, InstallsItselfAndGrowsChannelsWithTheVoices) {
    EXPECT_EQ(&Audio::Backend(), backend.get());
    int before = backend->ChannelCount();
    backend->EnsureVoices(before + 8);
    EXPECT_EQ(backend->ChannelCount(), before + 8);
    backend->EnsureVoices(2);  // never shrinks
    EXPECT_EQ(backend->ChannelCount(), before + 8);

    backend->SetVoiceGroup(3, 41);
    backend->SetVoiceGroup(4, 41);
    EXPECT_EQ(Mix_GroupCount(41), 2);

    backend.reset();
    EXPECT_TRUE(Audio::IsSilent());
}

TEST_F(SdlAudioTest, AClipPlaysForItsLengthAndTheFinishedCallbackEndsIt) {
    auto click = Audio::LoadClip("sounds/ui_click.ogg");  // 0.07 s
    ASSERT_NE(click, nullptr);
    backend->EnsureVoices(2);
    ASSERT_TRUE(backend->LoadClip(*click));
    ASSERT_TRUE(backend->Play(0, *click, false, 0.5f));
    EXPECT_TRUE(backend->IsActive(0));
    EXPECT_EQ(backend->ChannelVolume(0), MIX_MAX_VOLUME / 2);
    double took = WaitFor([&] { return !backend->IsActive(0); }, 2.0);
    ASSERT_GE(took, 0.0) << "the sound never ended";
    EXPECT_GT(took, 0.03);
    EXPECT_DOUBLE_EQ(backend->Position(0), 0.0);
}

TEST_F(SdlAudioTest, RestartLoopStopAndVolume) {
    auto lose = Audio::LoadClip("sounds/lose.ogg");  // 1.45 s
    auto click = Audio::LoadClip("sounds/ui_click.ogg");
    ASSERT_NE(lose, nullptr);
    ASSERT_NE(click, nullptr);
    backend->EnsureVoices(1);

    // Replacing a playing sound: the old sound's finished callback must not end the new one.
    ASSERT_TRUE(backend->Play(0, *lose, false, 1.f));
    ASSERT_TRUE(backend->Play(0, *lose, false, 1.f));
    EXPECT_TRUE(backend->IsActive(0));

    // A loop outlives its clip until stopped.
    ASSERT_TRUE(backend->Play(0, *click, true, 1.f));
    SDL_Delay(250);
    EXPECT_TRUE(backend->IsActive(0));
    EXPECT_LT(backend->Position(0), click->Length());
    backend->SetVolume(0, 0.f);
    EXPECT_EQ(backend->ChannelVolume(0), 0);
    backend->Stop(0);
    EXPECT_FALSE(backend->IsActive(0));

    // A paused sound stays active and keeps its position.
    ASSERT_TRUE(backend->Play(0, *lose, false, 1.f));
    SDL_Delay(50);
    backend->Pause(0);
    double at = backend->Position(0);
    SDL_Delay(100);
    EXPECT_TRUE(backend->IsActive(0));
    EXPECT_DOUBLE_EQ(backend->Position(0), at);
    backend->Resume(0);
    backend->Stop(0);
}

TEST_F(SdlAudioTest, TheMusicLoopStreamsAndTheOtherSoundsAreDecodedWhenLoaded) {
    backend->EnsureVoices(2);
    auto music = Audio::LoadClip("sounds/music_loop.ogg");
    auto click = Audio::LoadClip("sounds/ui_click.ogg");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(click, nullptr);
    ASSERT_GT(music->Length(), SdlAudio::kStreamSeconds);
    // Loading decoded the short sound already (no decoding at its first play), not the music.
    EXPECT_EQ(backend->DecodedClipCount(), 1u);

    ASSERT_TRUE(backend->Play(0, *music, true, 0.5f));
    ASSERT_TRUE(backend->Play(1, *click, false, 1.f));
    EXPECT_EQ(backend->StreamingVoice(), 0);
    EXPECT_EQ(backend->DecodedClipCount(), 1u);
    EXPECT_TRUE(backend->IsActive(0));
    EXPECT_TRUE(backend->IsActive(1));
    EXPECT_EQ(backend->ChannelVolume(0), MIX_MAX_VOLUME / 2);
    backend->SetVolume(0, 0.25f);
    EXPECT_EQ(backend->ChannelVolume(0), MIX_MAX_VOLUME / 4);
    // Restarting it does not let the old stream's end stop the new one.
    ASSERT_TRUE(backend->Play(0, *music, true, 0.5f));
    EXPECT_TRUE(backend->IsActive(0));
    backend->Pause(0);
    double at = backend->Position(0);
    SDL_Delay(60);
    EXPECT_TRUE(backend->IsActive(0));
    EXPECT_DOUBLE_EQ(backend->Position(0), at);
    backend->Resume(0);
    EXPECT_TRUE(backend->IsActive(0));
    backend->Stop(0);
    EXPECT_FALSE(backend->IsActive(0));
    EXPECT_EQ(backend->StreamingVoice(), -1);

    // The voice plays a decoded sound afterwards like any other.
    ASSERT_TRUE(backend->Play(0, *click, false, 1.f));
    EXPECT_TRUE(backend->IsActive(0));
    EXPECT_EQ(backend->StreamingVoice(), -1);
}

TEST_F(SdlAudioTest, ABackendInstalledLaterPreparesTheClipsAlreadyLoaded) {
    backend.reset();  // silent now
    auto click = Audio::LoadClip("sounds/ui_click.ogg");
    ASSERT_NE(click, nullptr);
    backend = std::make_unique<SdlAudio>();
    EXPECT_EQ(backend->DecodedClipCount(), 1u);
}

TEST_F(SdlAudioTest, ClipsWithoutAFileAreRefusedOnce) {
    auto made = engine::AudioClip::Make("generated", 1.0);
    backend->EnsureVoices(1);
    engine::LogCapture log;
    EXPECT_FALSE(backend->LoadClip(*made));
    EXPECT_FALSE(backend->Play(0, *made, false, 1.f));
    EXPECT_EQ(log.Count("SdlAudio.LoadClip: cannot load generated"), 1u);
    EXPECT_FALSE(backend->IsActive(0));
}

}  // namespace
