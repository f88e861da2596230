/*
 * Turns a sound id into playback: the id is looked up in a map built from the configuration by
 * Init, a player is chosen, and the player is started through a mixer group. The on/off switches
 * are kept as flags beside their stored copies; the sound and music flags act through the mixer
 * levels alone, while the vibration flag is tested on each request. Configuration, mixer and music
 * player have to be set before Init, which copies the sounds and applies the levels. Until Init
 * has run the map is empty, so sound and music requests end in a logged error.
 */
#include "core/sound/SoundsAndVibroService.h"

#include <algorithm>

#include "core/persistence/PreferenceExtensions.h"
#include "core/services/InjectService.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/haptics/Haptics.h"

namespace tavik {
namespace {

// The AudioSource is added before the SoundItem because SoundItem::Awake looks for it on the same
// object. A replacement template has to yield a SoundItem too, or GetFreeAudioSource returns null.
engine::Prefab DefaultSoundItemTemplate() {
    return engine::Prefab("SoundItem", [](engine::GameObject& root) {
        root.AddComponent<engine::AudioSource>();
        root.AddComponent<SoundItem>();
    });
}

}  // namespace

SoundsAndVibroService::SoundsAndVibroService() : _soundItemTemplate(DefaultSoundItemTemplate()) {
    auto mixer = std::make_shared<engine::AudioMixer>("AudioMixer");
    auto music = mixer->AddGroup("Music");
    auto ui = mixer->AddGroup("UI");
    auto game = mixer->AddGroup("Game");
    // The exposed names have to be the ones RefreshMixerGroupsVolume writes; a level set under
    // another name would not reach its group.
    mixer->ExposeParameter(MUSIC_VOLUME_KEY, music);
    mixer->ExposeParameter(UI_VOLUME_KEY, ui);
    mixer->ExposeParameter(GAME_VOLUME_KEY, game);
    SetAudioMixer(std::move(mixer), std::move(music), std::move(ui), std::move(game));
}

void SoundsAndVibroService::SetAudioMixer(std::shared_ptr<engine::AudioMixer> mixer,
                                          std::shared_ptr<engine::AudioMixerGroup> music,
                                          std::shared_ptr<engine::AudioMixerGroup> ui,
                                          std::shared_ptr<engine::AudioMixerGroup> game) {
    _audioMixer = std::move(mixer);
    _musicAudioMixerGroup = std::move(music);
    _uiAudioMixerGroup = std::move(ui);
    _gameAudioMixerGroup = std::move(game);
}

// The stored switches are read first because RefreshMixerGroupsVolume turns them into levels.
// InitComplete comes last: its callback may start other services at once, and they can then
// already play sounds. Success is reported even when the mixer or the configuration is missing;
// those cases are only logged.
void SoundsAndVibroService::Init(std::shared_ptr<AppData> appData, CompleteCallback callbackComplete) {
    BaseService::Init(std::move(appData), std::move(callbackComplete));
    InjectService::Bind(this);
    _isSoundEnabled = PreferenceExtensions::GetBool(SOUND_KEY, true);
    _isMusicEnabled = PreferenceExtensions::GetBool(MUSIC_KEY, true);
    _isVibrationEnabled = PreferenceExtensions::GetBool(VIBRATION_KEY, true);
    RefreshMixerGroupsVolume();
    InitSoundsMap();
    InitComplete(true);
}

void SoundsAndVibroService::RefreshMixerGroupsVolume() {
    if (!_audioMixer) {
        engine::Log::Error("SoundsAndVibroService.RefreshMixerGroupsVolume: _audioMixer is null");
        return;
    }
    // With music on and sound off, for example, the music group is set to 0 dB and both the
    // interface and game groups to -80 dB.
    _audioMixer->SetFloat(MUSIC_VOLUME_KEY, _isMusicEnabled ? VOLUME_MAX : VOLUME_MIN);
    _audioMixer->SetFloat(UI_VOLUME_KEY, _isSoundEnabled ? VOLUME_MAX : VOLUME_MIN);
    _audioMixer->SetFloat(GAME_VOLUME_KEY, _isSoundEnabled ? VOLUME_MAX : VOLUME_MIN);
}

void SoundsAndVibroService::InitSoundsMap() {
    // Clearing first means a repeated Init rebuilds the map from the current configuration, and
    // that a null configuration leaves it empty instead of keeping old entries.
    _soundsMap.clear();
    if (!_soundsConfig) {
        engine::Log::Error("Fail init SoundsAndVibroService -> config is null");
        return;
    }
    for (const SoundConfig& sound : _soundsConfig->Sounds) {
        // The first entry with an id wins; later ones are logged and skipped, so list order
        // decides between duplicates.
        if (_soundsMap.count(sound.Id)) {
            engine::Log::Error("Duplicate sound config with id -> " + sound.Id);
            continue;
        }
        _soundsMap.emplace(sound.Id, sound);
    }
}

// The result points into _soundsMap and stays valid until InitSoundsMap clears the map, so callers
// should use it at once and not keep it across an Init. The key is copied into a std::string
// because the map's default hash takes no string_view.
const SoundConfig* SoundsAndVibroService::FindSound(std::string_view id) const {
    auto it = _soundsMap.find(std::string(id));
    return it == _soundsMap.end() ? nullptr : &it->second;
}

std::shared_ptr<engine::AudioMixerGroup> SoundsAndVibroService::GetMixerGroup(AudioGroup group) const {
    switch (group) {
    case AudioGroup::UI: return _uiAudioMixerGroup;
    case AudioGroup::Music: return _musicAudioMixerGroup;
    case AudioGroup::Game: break;
    }
    return _gameAudioMixerGroup;
}

void SoundsAndVibroService::PlaySound(std::string_view id, AudioGroup group) {
    if (id.empty()) {
        engine::Log::Error("Fail play sound 2d -> id is null or empty");
        return;
    }
    // The id is resolved before a player is requested, so an unknown id cannot make the pool grow.
    const SoundConfig* sound = FindSound(id);
    if (!sound) {
        engine::Log::Error("Fail play sound 2d for id '" + std::string(id) + "'");
        return;
    }
    SoundItem* item = GetFreeAudioSource();
    if (!item) return;
    item->Play(*sound, GetMixerGroup(group));
}

// Unlike PlaySound this never uses the pool: one fixed player means a new track replaces the old
// one. The music switch is not tested, so a track requested while music is off runs muted and
// becomes audible when the switch is turned on.
void SoundsAndVibroService::PlayMusic(std::string_view id) {
    const SoundConfig* sound = FindSound(id);
    if (!sound) {
        engine::Log::Error("Fail play music with id -> " + std::string(id));
        return;
    }
    SoundItem* music = _musicItem.Get();
    if (!music) {
        engine::Log::Error("SoundsAndVibroService.PlayMusic: _musicItem is null");
        return;
    }
    music->Play(*sound, _musicAudioMixerGroup);
}

// Nothing reserves the returned item: it counts as busy only once its source is playing, so the
// caller has to start it before asking again, or it may get the same one. With three pooled
// players of which only the third is idle, the third is returned; with all three busy, a fourth is
// built and appended.
SoundItem* SoundsAndVibroService::GetFreeAudioSource() {
    // A pooled item destroyed from outside cannot be played again; drop it instead of touching it.
    _itemsList.erase(std::remove_if(_itemsList.begin(), _itemsList.end(),
                                    [](const engine::Ref<SoundItem>& item) { return !item.IsValid(); }),
                     _itemsList.end());
    for (const engine::Ref<SoundItem>& ref : _itemsList) {
        // Get() needs no null test here because the erase above has just removed the references
        // that were no longer valid.
        SoundItem* item = ref.Get();
        if (!item->GetAudioSource() || !item->IsPlaying()) return item;
    }
    SoundItem* created = _soundItemTemplate.InstantiateAs<SoundItem>(GetGameObject());
    if (!created) {
        engine::Log::Error("SoundsAndVibroService.GetFreeAudioSource: the item template gives no SoundItem");
        return nullptr;
    }
    _itemsList.emplace_back(created);
    return created;
}

void SoundsAndVibroService::Vibration(VibrationType type) {
    // The flag is false until Init reads the stored setting, so requests made earlier are dropped.
    if (!_isVibrationEnabled) return;
    switch (type) {
    case VibrationType::VeryLight: engine::Haptics::Play(engine::HapticFeedback::VeryLight); break;
    case VibrationType::Light: engine::Haptics::Play(engine::HapticFeedback::Light); break;
    case VibrationType::Selection: engine::Haptics::Play(engine::HapticFeedback::Selection); break;
    case VibrationType::Failure: engine::Haptics::Play(engine::HapticFeedback::Failure); break;
    case VibrationType::None: break;
    }
}

void SoundsAndVibroService::SetSoundEnabled(bool value) {
    // The flag is set before the refresh, which computes the levels from it.
    _isSoundEnabled = value;
    PreferenceExtensions::SetBool(SOUND_KEY, value);
    RefreshMixerGroupsVolume();
}

// Affects whatever plays through the music group, including PlaySound calls made with
// AudioGroup::Music.
void SoundsAndVibroService::SetMusicEnabled(bool value) {
    _isMusicEnabled = value;
    PreferenceExtensions::SetBool(MUSIC_KEY, value);
    RefreshMixerGroupsVolume();
}

void SoundsAndVibroService::SetVibrationEnabled(bool value) {
    _isVibrationEnabled = value;
    PreferenceExtensions::SetBool(VIBRATION_KEY, value);
}

// Only assembles the parts; Init still has to be called before sounds can be found. If the
// configuration cannot be loaded the setter is skipped, and the null pointer is what InitSoundsMap
// later reports. As in the item template, the music object gets its AudioSource before its
// SoundItem.
SoundsAndVibroService* AddSoundsAndVibroService(engine::GameObject& go) {
    auto* service = go.AddComponent<SoundsAndVibroService>();
    if (std::optional<SoundsConfig> config = SoundsConfig::Load())
        service->SetSoundsConfig(std::make_shared<const SoundsConfig>(std::move(*config)));
    engine::GameObject* musicObject = engine::GameObject::Create("MusicItem", &go);
    if (musicObject) {
        musicObject->AddComponent<engine::AudioSource>();
        service->SetMusicItem(musicObject->AddComponent<SoundItem>());
    }
    return service;
}

SoundsAndVibroService* CreateSoundsAndVibroService(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create("SoundsAndVibroService", parent);
    return go ? AddSoundsAndVibroService(*go) : nullptr;
}

}  // namespace tavik
