/*
 * Plays a sound, a vibration or both through an injected service. Awake tries to fill the field
 * and Play retries while it is empty, so the service may be bound after this element wakes.
 */
#include "core/sound/SoundElement.h"

#include "core/services/InjectService.h"
#include "core/sound/SoundsAndVibroService.h"
#include "engine/base/Log.h"

namespace tavik {

void SoundElement::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_soundsAndVibroService);
}

void SoundElement::Awake() { InjectService::BindFields(this); }

void SoundElement::Play() {
    SoundsAndVibroService* service = _soundsAndVibroService.Get();
    if (!service) {
        // Created before the service started: look once more before giving up.
        InjectService::BindFields(this);
        service = _soundsAndVibroService.Get();
    }
    if (!service) {
        engine::Log::Error(engine::Format("SoundElement.Play: {0} has no SoundsAndVibroService", GetName()));
        return;
    }
    // The two are independent: an empty id skips only the sound, None only the vibration.
    if (!_soundId.empty()) service->PlaySound(_soundId, AudioGroup::Game);
    if (_vibrationType != VibrationType::None) service->Vibration(_vibrationType);
}

}  // namespace tavik
