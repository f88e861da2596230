#pragma once
// SoundsAndVibroService: short sounds by id through a growing pool of players, music on one
// dedicated player, three mixer groups muted and unmuted by two switches (sound, music), and
// vibration requests forwarded to engine::Haptics while the vibration switch is on.
//
//   PlaySound("coin", AudioGroup::Game);   // a free pooled player, through the game group
//   PlayMusic("music_loop");               // the music player, through the music group
//   Vibration(VibrationType::Light);       // nothing while vibration is off
//
// Switches: "SettingsIsSound", "SettingsIsMusic" and "SettingsIsVibration" in the preference store
// (1 or 0), read once in Init (on unless stored off) and written by every Set...Enabled. The mixer
// parameter "musicVolume" follows the music switch, "uiVolume" and "gameVolume" the sound switch:
// 0 dB when on, -80 dB when off, at once. The sound switch is not consulted by PlaySound: a muted
// group plays silently, so turning sound on again is heard at once.
//
// Pool: the first pooled player that is free (no player, or not playing) is reused; when all are
// busy a new one is built from the item template as a child of this object. The pool only grows;
// players live as long as the service. A pooled player destroyed by someone else is dropped from
// the pool.
//
// Authored parts (set before Init; CreateSoundsAndVibroService sets them all): the sounds
// configuration, the item template (a default "SoundItem" prefab is built in), the music item, the
// mixer with its three groups (a default mixer "AudioMixer" with groups "Music", "UI" and "Game"
// exposing the three parameters is built in). Failures are logged as errors and the request is
// dropped. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/services/BaseService.h"
#include "core/sound/AudioGroup.h"
#include "core/sound/SoundConfig.h"
#include "core/sound/SoundItem.h"
#include "core/sound/SoundsConfig.h"
#include "core/sound/VibrationType.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
}

namespace tavik {

class SoundsAndVibroService : public BaseService {
public:
    static constexpr float VOLUME_MIN = -80.0f;  // dB of a muted group
    static constexpr float VOLUME_MAX = 0.0f;    // dB of an audible group
    static constexpr const char* MUSIC_VOLUME_KEY = "musicVolume";
    static constexpr const char* GAME_VOLUME_KEY = "gameVolume";
    static constexpr const char* UI_VOLUME_KEY = "uiVolume";
    // Seconds; declared for a fade of the levels, which change at once.
    static constexpr float VOLUME_CHANGE_DURATION = 1.0f;
    static constexpr const char* SOUND_KEY = "SettingsIsSound";
    static constexpr const char* MUSIC_KEY = "SettingsIsMusic";
    static constexpr const char* VIBRATION_KEY = "SettingsIsVibration";

    SoundsAndVibroService();

    // ---- authored, before Init ----
    void SetSoundsConfig(std::shared_ptr<const SoundsConfig> config) { _soundsConfig = std::move(config); }
    void SetSoundItemTemplate(engine::Prefab itemTemplate) { _soundItemTemplate = std::move(itemTemplate); }
    void SetMusicItem(SoundItem* item) { _musicItem = item; }
    // The mixer and its three groups; each group should be a group of `mixer`, and the mixer must
    // expose the three level parameters.
    void SetAudioMixer(std::shared_ptr<engine::AudioMixer> mixer,
                       std::shared_ptr<engine::AudioMixerGroup> music,
                       std::shared_ptr<engine::AudioMixerGroup> ui,
                       std::shared_ptr<engine::AudioMixerGroup> game);

    void Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) override;

    // Plays the sound `id` on a free pooled player through the group's output (UI: interface
    // group, Music: music group, Game and anything else: game group).
    void PlaySound(std::string_view id, AudioGroup group);
    // Plays the sound `id` on the music player through the music group, replacing what it played.
    void PlayMusic(std::string_view id);
    // Asks engine::Haptics for the matching feedback while vibration is on; None does nothing.
    void Vibration(VibrationType type);

    // Set the switch, store it, re-apply the mixer levels.
    void SetSoundEnabled(bool value);
    void SetMusicEnabled(bool value);
    // Sets the switch and stores it.
    void SetVibrationEnabled(bool value);
    bool IsSoundEnabled() const { return _isSoundEnabled; }
    bool IsMusicEnabled() const { return _isMusicEnabled; }
    bool IsVibrationEnabled() const { return _isVibrationEnabled; }

    // ---- read access (settings, tools, tests) ----
    const std::shared_ptr<engine::AudioMixer>& GetAudioMixer() const { return _audioMixer; }
    std::shared_ptr<engine::AudioMixerGroup> GetMixerGroup(AudioGroup group) const;
    // The pooled players in creation order (the music player is not one of them).
    const std::vector<engine::Ref<SoundItem>>& Items() const { return _itemsList; }
    SoundItem* GetMusicItem() const { return _musicItem.Get(); }
    // The configured sound with this id, or null.
    const SoundConfig* FindSound(std::string_view id) const;

private:
    void RefreshMixerGroupsVolume();
    void InitSoundsMap();
    SoundItem* GetFreeAudioSource();

    std::shared_ptr<const SoundsConfig> _soundsConfig;
    engine::Prefab _soundItemTemplate;
    engine::Ref<SoundItem> _musicItem;
    std::shared_ptr<engine::AudioMixer> _audioMixer;
    std::shared_ptr<engine::AudioMixerGroup> _musicAudioMixerGroup;
    std::shared_ptr<engine::AudioMixerGroup> _uiAudioMixerGroup;
    std::shared_ptr<engine::AudioMixerGroup> _gameAudioMixerGroup;
    bool _isSoundEnabled = false;
    bool _isMusicEnabled = false;
    bool _isVibrationEnabled = false;
    std::unordered_map<std::string, SoundConfig> _soundsMap;
    std::vector<engine::Ref<SoundItem>> _itemsList;
};

// Sets up the service on `go` for the start scene: the service with "config/SoundsConfig.json"
// (when it cannot be read the service starts with no sounds and logs so in Init), the default item
// template and mixer, and a child "MusicItem" with the music player. Returns the service.
SoundsAndVibroService* AddSoundsAndVibroService(engine::GameObject& go);
// The same on a new object "SoundsAndVibroService" under `parent` (null without an engine).
SoundsAndVibroService* CreateSoundsAndVibroService(engine::GameObject* parent);

}  // namespace tavik
