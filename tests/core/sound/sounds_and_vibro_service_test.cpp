// The sound and vibration service: switches in the preference store, mixer levels, the player pool,
// the music player, vibration requests and the sound element, on the silent audio backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SaveTestFolder.h"
#include "core/services/InjectService.h"
#include "core/sound/SoundElement.h"
#include "core/sound/SoundsAndVibroService.h"
#include "engine/EngineTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/haptics/Haptics.h"
#include "engine/storage/Preferences.h"

namespace {

using engine::HapticFeedback;
using tavik::AudioGroup;
using tavik::SoundsAndVibroService;
using tavik::VibrationType;

// Builds one config entry with a clip made from the same id, so the clip's path can be compared
// with the id later.
tavik::SoundConfig Sound(std::string id, double seconds, bool loop = false, float volume = 1.f) {
    tavik::SoundConfig s;
    // The id is copied here before the next line moves it into the clip. In the other order the
    // entry would read a moved-from string.
    s.Id = id;
    s.Clip = engine::AudioClip::Make(std::move(id), seconds);
    s.Loop = loop;
    s.Volume = volume;
    return s;
}

std::shared_ptr<const tavik::SoundsConfig> TestSounds() {
    auto config = std::make_shared<tavik::SoundsConfig>();
    // The tests rely on these lengths and volumes: "click" ends while "clear" still plays, "clear"
    // has a volume of 0.5 that can be recognised in the backend, and the two music entries loop.
    config->Sounds = {Sound("click", 0.1), Sound("clear", 1.0, false, 0.5), Sound("music", 4.0, true),
                      Sound("jingle", 2.0, true)};
    return config;
}

class SoundServiceTest : public core_test::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Audio::Reset();
        engine.SetRenderBackend(&backend);
        engine.RegisterScene(0, "Sound", [](engine::Scene&) {});
        engine.LoadFirstScene(0);
        Frame();
    }
    // Shuts the engine down explicitly, because it is a member and would otherwise outlive the
    // clean-up below. The bindings go next, so that no later test finds this service, then the
    // audio state, and the save folder last.
    void TearDown() override {
        engine.Shutdown();
        tavik::InjectService::Clear();
        engine::Audio::Reset();
        SaveFolderTest::TearDown();
    }

    void Frame(float dt = 1.f / 60.f) { engine.Step(input, dt); }
    void Run(float seconds, float dt = 0.05f) {
        // The small tolerance keeps rounding in the sum from adding a frame: 0.2 s in steps of
        // 0.05 s gives four frames, even if t ends slightly below 0.2.
        for (float t = 0.f; t < seconds - 1e-6f; t += dt) Frame(dt);
    }

    // A started service with the test sounds (or `config`).
    SoundsAndVibroService* Start(std::shared_ptr<const tavik::SoundsConfig> config = TestSounds()) {
        SoundsAndVibroService* s = tavik::CreateSoundsAndVibroService(nullptr);
        s->SetSoundsConfig(std::move(config));
        // Each start appends its result, so reported grows when a test starts the service more
        // than once.
        s->Init(std::make_shared<tavik::AppData>(),
                [this](tavik::BaseService*, bool ok) { reported.push_back(ok); });
        return s;
    }

    float Level(SoundsAndVibroService* s, const char* parameter) {
        // A starting value that no mixer level has, so a lookup that writes nothing cannot pass
        // for a real 0 or -80.
        float db = 1234.f;
        EXPECT_TRUE(s->GetAudioMixer()->GetFloat(parameter, db)) << parameter;
        return db;
    }
    // Reads what the backend finally uses for the voice, after the sound's own volume and the
    // mixer level are combined.
    static float BackendVolume(const tavik::SoundItem* item) {
        return engine::Audio::Silent().Volume(item->GetAudioSource()->Voice());
    }

    enginetest::FakeBackend backend;
    engine::Engine engine;
    engine::FrameInput input;
    std::vector<bool> reported;
};

TEST_F(SoundServiceTest, FirstStartHasEverythingOnAtZeroDecibels) {
    SoundsAndVibroService* s = Start();
    EXPECT_EQ(reported, std::vector<bool>{true});
    EXPECT_TRUE(s->IsComplete());
    EXPECT_EQ(tavik::InjectService::Get<SoundsAndVibroService>(), s);
    EXPECT_TRUE(s->IsSoundEnabled());
    EXPECT_TRUE(s->IsMusicEnabled());
    EXPECT_TRUE(s->IsVibrationEnabled());
    EXPECT_FLOAT_EQ(Level(s, "musicVolume"), 0.f);
    EXPECT_FLOAT_EQ(Level(s, "uiVolume"), 0.f);
    EXPECT_FLOAT_EQ(Level(s, "gameVolume"), 0.f);
    // Reading the switches stores nothing.
    EXPECT_FALSE(engine::Preferences::HasKey("SettingsIsSound"));
}

TEST_F(SoundServiceTest, SwitchesSetLevelsAndAreStored) {
    SoundsAndVibroService* s = Start();

    s->SetSoundEnabled(false);
    // A level of -80 dB stands for off; as an amplitude ratio it is 0.0001. The sound switch
    // drives the UI and the game level together, while music has a switch of its own.
    EXPECT_FLOAT_EQ(Level(s, "uiVolume"), -80.f);
    EXPECT_FLOAT_EQ(Level(s, "gameVolume"), -80.f);
    EXPECT_FLOAT_EQ(Level(s, "musicVolume"), 0.f);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsSound", -1), 0);

    s->SetMusicEnabled(false);
    EXPECT_FLOAT_EQ(Level(s, "musicVolume"), -80.f);
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsMusic", -1), 0);

    s->SetSoundEnabled(true);
    EXPECT_FLOAT_EQ(Level(s, "uiVolume"), 0.f);
    EXPECT_FLOAT_EQ(Level(s, "gameVolume"), 0.f);
    // Turning sound back on must not bring back music that was switched off separately.
    EXPECT_FLOAT_EQ(Level(s, "musicVolume"), -80.f);
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsSound", -1), 1);

    s->SetVibrationEnabled(false);
    EXPECT_FALSE(s->IsVibrationEnabled());
    EXPECT_EQ(engine::Preferences::GetInt("SettingsIsVibration", -1), 0);
}

TEST_F(SoundServiceTest, SwitchesSurviveARestart) {
    SoundsAndVibroService* first = Start();
    first->SetMusicEnabled(false);
    first->SetVibrationEnabled(false);
    // The save must succeed before Reset drops the values held in memory, otherwise the second
    // service would start from defaults and the checks below would mean nothing.
    ASSERT_TRUE(engine::Preferences::Save());
    // The first service is gone before the second starts, so the settings can reach the second one
    // only through the preferences.
    engine::Object::Destroy(first->GetGameObject());
    Frame();
    engine::Preferences::Reset();  // the next run reads the file again

    SoundsAndVibroService* second = Start();
    EXPECT_TRUE(second->IsSoundEnabled());
    EXPECT_FALSE(second->IsMusicEnabled());
    EXPECT_FALSE(second->IsVibrationEnabled());
    EXPECT_FLOAT_EQ(Level(second, "musicVolume"), -80.f);
    EXPECT_FLOAT_EQ(Level(second, "gameVolume"), 0.f);
}

TEST_F(SoundServiceTest, EachGroupRoutesToItsMixerGroupAndAMutedGroupPlaysSilently) {
    SoundsAndVibroService* s = Start();
    struct Case {
        AudioGroup group;
        const char* expected;
    };
    const Case cases[] = {
        {AudioGroup::UI, "UI"},
        {AudioGroup::Music, "Music"},
        {AudioGroup::Game, "Game"},
        {static_cast<AudioGroup>(7), "Game"},  // anything else goes to the game group
    };
    for (const Case& c : cases) {
        s->PlaySound("clear", c.group);
        // No frame is stepped in this loop, so the earlier 1 s sounds are still playing and every
        // request adds a player at the end. That makes the last item the one just started.
        tavik::SoundItem* item = s->Items().back().Get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetAudioSource()->OutputAudioMixerGroup()->Name(), c.expected);
    }

    s->SetSoundEnabled(false);
    s->PlaySound("clear", AudioGroup::Game);
    tavik::SoundItem* muted = s->Items().back().Get();
    EXPECT_TRUE(muted->IsPlaying());  // the switch is not consulted, the level is
    // The result is a true zero, not 0.5 times 0.0001: the lowest mixer level comes out as
    // complete silence.
    EXPECT_FLOAT_EQ(BackendVolume(muted), 0.f);
    // The level reaches voices that are already playing, so the same player becomes audible
    // without a new request.
    s->SetSoundEnabled(true);
    EXPECT_FLOAT_EQ(BackendVolume(muted), 0.5f);  // the authored volume of "clear"
}

TEST_F(SoundServiceTest, PoolGrowsForOverlappingSoundsAndReusesTheFirstFreePlayer) {
    SoundsAndVibroService* s = Start();
    s->PlaySound("clear", AudioGroup::Game);
    s->PlaySound("clear", AudioGroup::Game);
    s->PlaySound("click", AudioGroup::UI);
    ASSERT_EQ(s->Items().size(), 3u);
    for (const auto& item : s->Items()) {
        EXPECT_TRUE(item->IsPlaying());
        // Pooled players sit on child objects of the service's object.
        EXPECT_EQ(item->GetGameObject()->GetParent(), s->GetGameObject());
    }

    Run(0.2f);  // "click" (0.1 s) has ended, the two "clear" (1 s) still play
    // The third player is the only free one, so it takes this sound and the pool stays at three.
    s->PlaySound("click", AudioGroup::UI);
    ASSERT_EQ(s->Items().size(), 3u);
    EXPECT_TRUE(s->Items()[2]->IsPlaying());

    Run(1.0f);  // everything has ended
    for (const auto& item : s->Items()) EXPECT_FALSE(item->IsPlaying());
    s->PlaySound("clear", AudioGroup::Game);
    ASSERT_EQ(s->Items().size(), 3u);
    // The search runs from the front: with all three free, the first player is taken and the
    // second stays idle.
    EXPECT_TRUE(s->Items()[0]->IsPlaying());
    EXPECT_FALSE(s->Items()[1]->IsPlaying());

    // A pooled player destroyed from outside is dropped, not reused.
    engine::Object::Destroy(s->Items()[1]->GetGameObject());
    Frame();
    // The first player is still busy with "clear" and the second has been destroyed, while the
    // third is free. Dropping the second leaves two entries, and the free one takes the sound, so
    // no player is added.
    s->PlaySound("clear", AudioGroup::Game);
    EXPECT_EQ(s->Items().size(), 2u);
}

TEST_F(SoundServiceTest, MusicLoopsOnItsOwnPlayerAndIsReplaced) {
    SoundsAndVibroService* s = Start();
    s->PlayMusic("music");
    tavik::SoundItem* music = s->GetMusicItem();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(s->Items().empty());  // not a pooled player
    EXPECT_EQ(music->GetAudioSource()->OutputAudioMixerGroup()->Name(), "Music");

    Run(10.f);  // longer than the 4 s clip: it loops
    EXPECT_TRUE(music->IsPlaying());

    // Replacing the music changes the clip on the same player, which is why the pointer taken
    // above stays usable through the whole test.
    s->PlayMusic("jingle");
    EXPECT_EQ(music->GetAudioSource()->Clip()->Path(), "jingle");
    EXPECT_LT(music->GetAudioSource()->Time(), 0.01);  // from its beginning

    engine::LogCapture log;
    // An unknown id is refused before the current music is touched, so "jingle" keeps its clip and
    // goes on playing.
    s->PlayMusic("nope");
    EXPECT_TRUE(log.Contains("Fail play music with id -> nope"));
    EXPECT_EQ(music->GetAudioSource()->Clip()->Path(), "jingle");
    EXPECT_TRUE(music->IsPlaying());

    // The switch only mutes. The track keeps running silently instead of being stopped.
    s->SetMusicEnabled(false);
    EXPECT_FLOAT_EQ(BackendVolume(music), 0.f);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SoundServiceTest, BadRequestsAndConfigurationsAreLoggedAndDropped) {
    {
        engine::LogCapture log;
        SoundsAndVibroService* s = Start(nullptr);
        EXPECT_TRUE(log.Contains("Fail init SoundsAndVibroService -> config is null"));
        EXPECT_EQ(reported, std::vector<bool>{true});  // still reports success
        s->PlaySound("click", AudioGroup::UI);
        EXPECT_TRUE(log.Contains("Fail play sound 2d for id 'click'"));
        engine::Object::Destroy(s->GetGameObject());
        Frame();
    }

    auto config = std::make_shared<tavik::SoundsConfig>();
    // The two "click" entries differ in volume, 0.25 and 1.0, so the volume found later tells
    // which of them was kept.
    config->Sounds = {Sound("click", 1.0, false, 0.25), Sound("other", 1.0), Sound("click", 1.0, false, 1.0)};
    engine::LogCapture log;
    SoundsAndVibroService* s = Start(config);
    EXPECT_EQ(log.Count("Duplicate sound config with id -> click"), 1u);
    ASSERT_NE(s->FindSound("click"), nullptr);
    EXPECT_FLOAT_EQ(s->FindSound("click")->Volume, 0.25f);  // the first one stays

    // Drops the messages from the start, so the two lines counted below belong to the two requests
    // alone.
    log.Clear();
    s->PlaySound("", AudioGroup::Game);
    s->PlaySound("missing", AudioGroup::Game);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Fail play sound 2d -> id is null or empty");
    EXPECT_EQ(log.Lines()[1].text, "Fail play sound 2d for id 'missing'");
    EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Error);
    EXPECT_TRUE(s->Items().empty());
}

TEST_F(SoundServiceTest, VibrationFollowsItsSwitch) {
    SoundsAndVibroService* s = Start();
    engine::HapticsRecorder haptics;
    s->Vibration(VibrationType::VeryLight);
    s->Vibration(VibrationType::Light);
    s->Vibration(VibrationType::Selection);
    s->Vibration(VibrationType::Failure);
    // None sends no request at all: five calls leave four entries.
    s->Vibration(VibrationType::None);
    EXPECT_EQ(haptics.Requests(),
              (std::vector<HapticFeedback>{HapticFeedback::VeryLight, HapticFeedback::Light,
                                           HapticFeedback::Selection, HapticFeedback::Failure}));
    haptics.Clear();
    s->SetVibrationEnabled(false);
    s->Vibration(VibrationType::Light);
    EXPECT_TRUE(haptics.Requests().empty());
}

TEST_F(SoundServiceTest, SoundElementPlaysItsSoundThroughTheGameGroupThenVibrates) {
    SoundsAndVibroService* s = Start();
    engine::HapticsRecorder haptics;

    engine::GameObject* go = engine::GameObject::Create("Cell");
    // An empty id skips the sound: the vibration goes out, but no player is created.
    auto* vibrateOnly = go->AddComponent<tavik::SoundElement>("", VibrationType::Failure);
    vibrateOnly->Play();
    EXPECT_TRUE(s->Items().empty());
    EXPECT_EQ(haptics.Requests(), std::vector<HapticFeedback>{HapticFeedback::Failure});

    haptics.Clear();
    // The reverse case: a sound with None plays and leaves the recorder empty.
    auto* soundOnly = go->AddComponent<tavik::SoundElement>("click", VibrationType::None);
    soundOnly->Play();
    ASSERT_EQ(s->Items().size(), 1u);
    EXPECT_TRUE(s->Items()[0]->IsPlaying());
    EXPECT_EQ(s->Items()[0]->GetAudioSource()->OutputAudioMixerGroup()->Name(), "Game");
    EXPECT_TRUE(haptics.Requests().empty());
}

TEST_F(SoundServiceTest, SoundElementWithoutServiceLogs) {
    engine::GameObject* go = engine::GameObject::Create("Lonely");
    // No service was started in this test, so Play has nothing to work with. It logs the name of
    // the object and sends no vibration either, although Light was asked for.
    auto* element = go->AddComponent<tavik::SoundElement>("click", VibrationType::Light);
    engine::HapticsRecorder haptics;
    engine::LogCapture log;
    element->Play();
    EXPECT_TRUE(log.Contains("SoundElement.Play: Lonely has no SoundsAndVibroService"));
    EXPECT_TRUE(haptics.Requests().empty());
}

}  // namespace

namespace {

// The service as the start scene builds it: on a scene root, with the shipped sound list.
class SoundServiceInScene : public core_test::SaveFolderTest {};

TEST_F(SoundServiceInScene, BuiltByASceneBuilderPlaysTheShippedSounds) {
    engine::Audio::Reset();
    enginetest::FakeBackend backend;
    engine::FrameInput input;
    {
        // The engine lives in an inner block so that it is destroyed before the bindings and the
        // audio state are cleared, and before the backend it points to.
        engine::Engine engine;
        engine.SetRenderBackend(&backend);
        SoundsAndVibroService* service = nullptr;
        // The builder runs when the scene is loaded, not when it is registered. It sets service
        // through the reference capture, so the pointer is checked only after the load.
        engine.RegisterScene(0, "Start", [&](engine::Scene& scene) {
            service = tavik::AddSoundsAndVibroService(*scene.CreateRoot("SoundsAndVibroService"));
        });
        engine.LoadFirstScene(0);
        engine.Step(input, 1.f / 60.f);
        ASSERT_NE(service, nullptr);
        // The capture begins right before Init, so a "Fail" line can come only from loading the
        // shipped list. Init also accepts an empty completion callback.
        engine::LogCapture log;
        service->Init(std::make_shared<tavik::AppData>(), nullptr);
        EXPECT_FALSE(log.Contains("Fail")) << "the shipped list loads without errors";

        service->PlayMusic("music_loop");
        service->PlaySound("ui_click", AudioGroup::UI);
        ASSERT_NE(service->GetMusicItem(), nullptr);
        EXPECT_TRUE(service->GetMusicItem()->IsPlaying());
        ASSERT_EQ(service->Items().size(), 1u);
        EXPECT_TRUE(service->Items()[0]->IsPlaying());
        for (int i = 0; i < 30; ++i) engine.Step(input, 1.f / 60.f);  // 0.5 s: the 0.07 s click ended
        EXPECT_FALSE(service->Items()[0]->IsPlaying());
        EXPECT_TRUE(service->GetMusicItem()->IsPlaying());
        engine.Shutdown();
    }
    tavik::InjectService::Clear();
    engine::Audio::Reset();
}

}  // namespace
