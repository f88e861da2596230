#pragma once
// AudioMixer: named output groups, each with a level in decibels, and exposed parameters that name
// a group's level ("musicVolume" -> the Music group). Players (AudioSource) send their sound to a
// group; the group's level scales every player of it at once.
//
// Levels: 0 dB plays at the player's own volume, -80 dB (kMinDb) and below is silence (gain exactly
// 0), and levels are kept within [kMinDb, kMaxDb]. There is no per-group volume in the backends, so
// a group applies its gain to the voice of each of its players whenever the level changes
// (SDL_mixer: a group owns a set of channels and sets each channel's volume).
//
// Ownership: groups are shared (std::shared_ptr) between the mixer and the players that send to
// them, so a player never points at a dead group. A player leaves its group when it is destroyed.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSource;
class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, int id) : _name(std::move(name)), _id(id) {}
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const { return _name; }
    // Unique within the process; backends may tag voices with it.
    int Id() const { return _id; }
    float LevelDb() const { return _levelDb; }
    // Linear gain of the level: 10^(dB/20), exactly 0 at or below kMinDb.
    float Gain() const;
    // Sets the level (clamped; NaN ignored) and re-applies it to every player of the group.
    void SetLevelDb(float db);

    // The players sending to this group, in joining order.
    const std::vector<AudioSource*>& Sources() const { return _sources; }

private:
    friend class AudioSource;
    void Join(AudioSource* source);
    void Leave(AudioSource* source);

    std::string _name;
    int _id;
    float _levelDb = 0.f;
    std::vector<AudioSource*> _sources;
};

class AudioMixer {
public:
    static constexpr float kMinDb = -80.f;
    static constexpr float kMaxDb = 20.f;

    explicit AudioMixer(std::string name = "Mixer") : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    // Adds a group at 0 dB; an existing name returns the existing group.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string_view name);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    // Names `parameter` as the level of `group` (a group of this mixer). A parameter exposed again
    // points at the new group. False (logged) for an empty name or a foreign or null group.
    bool ExposeParameter(std::string_view parameter, const std::shared_ptr<AudioMixerGroup>& group);
    // Sets an exposed level in dB. False (logged) when no parameter has that name.
    bool SetFloat(std::string_view parameter, float db);
    // Reads an exposed level in dB into `db`. False (and `db` untouched) when unknown.
    bool GetFloat(std::string_view parameter, float& db) const;

    static float DbToGain(float db);
    // 20·log10(gain); kMinDb for a gain of 0 or less.
    static float GainToDb(float gain);

private:
    struct Parameter {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::string _name;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

}  // namespace engine
