/*
 * Maps parameter names to group levels and pushes level changes out to the players. SetFloat finds
 * the group behind a name, SetLevelDb stores the clamped level, and each joined player then works
 * out its volume again from Gain. Groups hold raw player pointers, so a player has to leave its
 * group before it dies.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
// One counter serves every mixer, which keeps ids unique across them. It starts at 0, so -1 stays
// free to mean no group.
int NextGroupId() {
    static int next = 0;
    return next++;
}
}  // namespace

float AudioMixerGroup::Gain() const { return AudioMixer::DbToGain(_levelDb); }

void AudioMixerGroup::SetLevelDb(float db) {
    // Needed before the clamp, which would let a NaN through because its comparisons are all
    // false.
    if (std::isnan(db)) {
        Log::Warning(Format("AudioMixerGroup.SetLevelDb: {0}: the level is not a number", _name));
        return;
    }
    _levelDb = std::clamp(db, AudioMixer::kMinDb, AudioMixer::kMaxDb);
    // A copy: applying a volume never changes membership, but stay safe against re-entry.
    std::vector<AudioSource*> sources = _sources;
    for (AudioSource* s : sources) s->ApplyVolume();
}

void AudioMixerGroup::Join(AudioSource* source) {
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void AudioMixerGroup::Leave(AudioSource* source) {
    _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
}

float AudioMixer::DbToGain(float db) {
    // At the floor the formula would still give 0.0001, so silence is returned explicitly.
    if (std::isnan(db) || db <= kMinDb) return 0.f;
    // Amplitude scale: -20 dB gives 0.1, 0 dB gives 1, and the 20 dB cap gives 10.
    return std::pow(10.f, std::min(db, kMaxDb) / 20.f);
}

float AudioMixer::GainToDb(float gain) {
    // Written as a negated test so that NaN lands here too. A gain of 0.5 goes on to give about -6
    // dB.
    if (!(gain > 0.f)) return kMinDb;
    return std::clamp(20.f * std::log10(gain), kMinDb, kMaxDb);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string_view name) {
    if (auto existing = FindGroup(name)) return existing;
    _groups.push_back(std::make_shared<AudioMixerGroup>(std::string(name), NextGroupId()));
    return _groups.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : _groups)
        if (g->Name() == name) return g;
    return nullptr;
}

// The result points into _parameters, so it holds only until ExposeParameter adds another entry.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::ExposeParameter(std::string_view parameter, const std::shared_ptr<AudioMixerGroup>& group) {
    // Membership is tested by pointer: a group of another mixer is refused even if its name
    // matches.
    if (parameter.empty() || !group || std::find(_groups.begin(), _groups.end(), group) == _groups.end()) {
        Log::Error(
            Format("AudioMixer.ExposeParameter: {0}: needs a name and a group of this mixer", parameter));
        return false;
    }
    for (Parameter& p : _parameters) {
        if (p.name == parameter) {
            // Only the link moves; the former group keeps its current level.
            p.group = group;
            return true;
        }
    }
    _parameters.push_back(Parameter{std::string(parameter), group});
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    const Parameter* p = FindParameter(parameter);
    if (!p) {
        Log::Error(Format("AudioMixer.SetFloat: no exposed parameter '{0}' in {1}", parameter, _name));
        return false;
    }
    p->group->SetLevelDb(db);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    const Parameter* p = FindParameter(parameter);
    if (!p) return false;
    // This is the clamped level, so after SetFloat with 30 it reads 20.
    db = p->group->LevelDb();
    return true;
}

}  // namespace engine
