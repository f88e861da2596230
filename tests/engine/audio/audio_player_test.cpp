// Players, mixer groups and voices on the silent backend, with frames driven by Engine::Step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace {

using engine::Audio;
using engine::AudioMixer;
using engine::AudioSource;

// Audio is used through static functions, so its state would outlive a single test; the fixture
// resets it before the scene loads and again after the engine shuts down. Playback time moves only
// when a test runs Frame or Frames, which makes positions and endings exact frame counts and not a
// matter of wall-clock time.
class AudioTest : public enginetest::EngineTest {
protected:
    AudioTest() {
        Audio::Reset();
        engine.RegisterScene(0, "Audio", [](engine::Scene&) {});
        engine.LoadFirstScene(0);
        Frame();
    }
    // Shutdown comes before Reset so that the engine stops while the audio state its sources use
    // is still in place.
    ~AudioTest() override {
        engine.Shutdown();
        Audio::Reset();
    }

    // The clip is made from a name and a length alone, so no sound file is needed. The source is
    // returned stopped, and its game object holds it: the pointer is no longer usable once that
    // object is destroyed.
    AudioSource* MakeSource(const char* name, double clipSeconds, bool loop = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(engine::AudioClip::Make(name, clipSeconds));
        source->SetLoop(loop);
        return source;
    }
    // Reads the volume the silent backend holds for the voice, after the group level has been
    // applied, not the source's own setting. Call it after Play, since a source that has not
    // played may have no voice (-1).
    float BackendVolume(const AudioSource* s) const { return Audio::Silent().Volume(s->Voice()); }
};

// Gain is 10^(dB/20), so -20 dB gives 0.1 and -6 dB about 0.501. At -80 dB and below the result is
// exactly 0, not the 0.0001 the formula would give, and NaN also counts as silence.
TEST(AudioMixerLevels, DecibelsToGain) {
    EXPECT_FLOAT_EQ(AudioMixer::DbToGain(0.f), 1.f);
    EXPECT_FLOAT_EQ(AudioMixer::DbToGain(-80.f), 0.f);
    EXPECT_FLOAT_EQ(AudioMixer::DbToGain(-120.f), 0.f);
    EXPECT_FLOAT_EQ(AudioMixer::DbToGain(NAN), 0.f);
    EXPECT_NEAR(AudioMixer::DbToGain(-20.f), 0.1f, 1e-6);
    EXPECT_NEAR(AudioMixer::DbToGain(-6.f), 0.501f, 1e-3);
    // Zero gain has no finite logarithm, so it maps to the -80 dB floor.
    EXPECT_FLOAT_EQ(AudioMixer::GainToDb(0.f), -80.f);
    EXPECT_NEAR(AudioMixer::GainToDb(0.1f), -20.f, 1e-4);
}

TEST(AudioMixerLevels, ExposedParametersSetAndGetGroupLevels) {
    AudioMixer mixer("Main");
    auto music = mixer.AddGroup("Music");
    auto ui = mixer.AddGroup("UI");
    // Adding a name that is already there returns the existing group, so two callers share one
    // level.
    EXPECT_EQ(mixer.AddGroup("Music"), music);
    ASSERT_TRUE(mixer.ExposeParameter("musicVolume", music));
    ASSERT_TRUE(mixer.ExposeParameter("uiVolume", ui));

    // The odd start value proves that GetFloat wrote the 0 checked below.
    float db = 123.f;
    ASSERT_TRUE(mixer.GetFloat("musicVolume", db));
    EXPECT_FLOAT_EQ(db, 0.f);  // groups start at 0 dB

    EXPECT_TRUE(mixer.SetFloat("musicVolume", -80.f));
    ASSERT_TRUE(mixer.GetFloat("musicVolume", db));
    EXPECT_FLOAT_EQ(db, -80.f);
    ASSERT_TRUE(mixer.GetFloat("uiVolume", db));
    EXPECT_FLOAT_EQ(db, 0.f);  // other groups untouched

    EXPECT_TRUE(mixer.SetFloat("uiVolume", -500.f));  // clamped to silence
    EXPECT_FLOAT_EQ(ui->LevelDb(), AudioMixer::kMinDb);

    engine::LogCapture log;
    // A failed lookup returns false and leaves the output as it was, so a caller can preset a
    // default.
    db = 7.f;
    EXPECT_FALSE(mixer.SetFloat("gameVolume", 0.f));
    EXPECT_FALSE(mixer.GetFloat("gameVolume", db));
    EXPECT_FLOAT_EQ(db, 7.f);
    EXPECT_TRUE(log.Contains("no exposed parameter 'gameVolume'"));

    // A parameter can only name a group of its own mixer, and its name must not be empty.
    AudioMixer other;
    EXPECT_FALSE(mixer.ExposeParameter("foreign", other.AddGroup("X")));
    EXPECT_FALSE(mixer.ExposeParameter("", music));
}

// The backend volume is the source volume times the group gain: b at 0.5 in a group at -20 dB
// gives 0.5 * 0.1 = 0.05.
TEST_F(AudioTest, GroupLevelScalesEveryPlayerAtOnce) {
    AudioMixer mixer;
    auto game = mixer.AddGroup("Game");
    mixer.ExposeParameter("gameVolume", game);

    AudioSource* a = MakeSource("a", 5.0);
    AudioSource* b = MakeSource("b", 5.0);
    a->SetOutputAudioMixerGroup(game);
    b->SetOutputAudioMixerGroup(game);
    b->SetVolume(0.5f);
    a->Play();
    b->Play();
    EXPECT_FLOAT_EQ(BackendVolume(a), 1.f);
    EXPECT_FLOAT_EQ(BackendVolume(b), 0.5f);

    // No frame runs between SetFloat and the checks, so a level change has to reach voices that
    // are already playing at once.
    mixer.SetFloat("gameVolume", -80.f);
    EXPECT_FLOAT_EQ(BackendVolume(a), 0.f);
    EXPECT_FLOAT_EQ(BackendVolume(b), 0.f);
    EXPECT_TRUE(a->IsPlaying());  // a muted group plays silently

    mixer.SetFloat("gameVolume", -20.f);
    EXPECT_NEAR(BackendVolume(b), 0.05f, 1e-6);
    mixer.SetFloat("gameVolume", 0.f);
    EXPECT_FLOAT_EQ(BackendVolume(a), 1.f);

    // Leaving the group: its level no longer applies.
    a->SetOutputAudioMixerGroup(nullptr);
    // The group is muted again after a has left it, so a staying at 1 shows that the link is
    // really cut; b is the one source still listed.
    mixer.SetFloat("gameVolume", -80.f);
    EXPECT_FLOAT_EQ(BackendVolume(a), 1.f);
    EXPECT_EQ(game->Sources().size(), 1u);
}

TEST_F(AudioTest, PlayingEndsAfterTheClipLength) {
    AudioSource* s = MakeSource("short", 0.25);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    Frames(10, 0.02f);  // 0.2 s
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.2, 1e-4);
    Frames(3, 0.02f);  // 0.26 s
    EXPECT_FALSE(s->IsPlaying());
    // A finished clip rewinds to exactly 0 and does not stay at its end.
    EXPECT_DOUBLE_EQ(s->Time(), 0.0);

    // Play again restarts from the beginning; Stop ends it at once.
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, LoopsPlayUntilStoppedAndPauseKeepsThePosition) {
    AudioSource* loop = MakeSource("loop", 0.5, /*loop=*/true);
    loop->Play();
    Frames(60, 0.05f);  // 3 s: six passes
    EXPECT_TRUE(loop->IsPlaying());
    // The position wraps inside the clip and does not grow with the total time played.
    EXPECT_LT(loop->Time(), 0.5);

    AudioSource* s = MakeSource("paused", 1.0);
    s->Play();
    Frames(10, 0.05f);  // 0.5 s
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    // Counting these 40 frames would carry the position past the 1 s clip, so a time still near
    // 0.5 shows that the pause holds it.
    Frames(40, 0.05f);  // 2 s while paused
    EXPECT_NEAR(s->Time(), 0.5, 1e-4);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    // Eleven frames bring the total to 1.05 s. Ten would land right on the clip's end, where the
    // rounding of 0.05f could decide the result.
    Frames(11, 0.05f);  // the remaining 0.5 s and a little
    EXPECT_FALSE(s->IsPlaying());

    loop->Stop();
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingStopsAndFreesTheVoice) {
    AudioSource* a = MakeSource("a", 10.0);
    AudioSource* b = MakeSource("b", 10.0);
    a->Play();
    b->Play();
    EXPECT_EQ(Audio::VoicesInUse(), 2);
    // The index is saved now because a will be destroyed before it is compared.
    int voiceA = a->Voice();

    a->GetGameObject()->SetActive(false);
    EXPECT_FALSE(a->IsPlaying());
    engine::LogCapture log;
    a->Play();  // refused on an inactive object
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(log.Contains("is inactive and cannot play"));

    engine::Object::Destroy(a->GetGameObject());
    // The frame lets the destruction go through; a must not be used after it.
    Frame();
    EXPECT_EQ(Audio::VoicesInUse(), 1);
    AudioSource* c = MakeSource("c", 1.0);
    c->Play();
    EXPECT_EQ(c->Voice(), voiceA);  // the freed voice is handed out again
    // VoiceCount includes free voices, so it stays at 2 when c reuses one, while VoicesInUse had
    // dropped to 1.
    EXPECT_EQ(Audio::VoiceCount(), 2);
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(AudioTest, PlayWithoutAClipLogs) {
    engine::GameObject* go = engine::GameObject::Create("empty");
    auto* s = go->AddComponent<AudioSource>();
    engine::LogCapture log;
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(log.Contains("AudioSource.Play: empty has no clip"));
    // The missing clip is noticed before a voice is taken, so Voice stays at -1.
    EXPECT_EQ(s->Voice(), -1);
}

}  // namespace
