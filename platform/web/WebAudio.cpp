/*
 * Forwards the engine's voice calls to the page's audio bridge through small JavaScript stubs. The
 * object installs itself as the audio backend when built and hands the earlier one back when
 * destroyed. Play loads the clip before starting it, so no LoadClip call has to come first.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

// clang-format off
EM_JS(int, mirrun_audio_load, (const char* path, double length), {
    return MirrunBridge.audio.load(UTF8ToString(path), length) ? 1 : 0;
});
EM_JS(int, mirrun_audio_play, (int voice, const char* path, int loop, float volume, double length), {
    return MirrunBridge.audio.play(voice, UTF8ToString(path), !!loop, volume, length) ? 1 : 0;
});
EM_JS(void, mirrun_audio_stop, (int voice), { MirrunBridge.audio.stop(voice); });
EM_JS(void, mirrun_audio_pause, (int voice), { MirrunBridge.audio.pause(voice); });
EM_JS(void, mirrun_audio_resume, (int voice), { MirrunBridge.audio.resume(voice); });
EM_JS(void, mirrun_audio_volume, (int voice, float volume), { MirrunBridge.audio.volume(voice, volume); });
EM_JS(int, mirrun_audio_active, (int voice), { return MirrunBridge.audio.active(voice) ? 1 : 0; });
EM_JS(double, mirrun_audio_position, (int voice), { return MirrunBridge.audio.position(voice); });
// clang-format on

namespace engine::platform {

// The value SetBackend returns is kept, as the destructor hands it back.
WebAudio::WebAudio() { _previous = Audio::SetBackend(this); }

WebAudio::~WebAudio() {
    // Restored only while this object is still the installed backend, so that one set later stays
    // in place.
    if (&Audio::Backend() == this) Audio::SetBackend(_previous);
}

bool WebAudio::LoadClip(const AudioClip& clip) {
    // A clip without a full path is refused before the page is asked.
    if (clip.FullPath().empty()) return false;
    return mirrun_audio_load(clip.Path().c_str(), clip.Length()) != 0;
}

bool WebAudio::Play(int voice, const AudioClip& clip, bool loop, float volume) {
    // A clip that fails to load starts no voice, so the caller gets false.
    if (!LoadClip(clip)) return false;
    return mirrun_audio_play(voice, clip.Path().c_str(), loop ? 1 : 0, volume, clip.Length()) != 0;
}

void WebAudio::Stop(int voice) { mirrun_audio_stop(voice); }
void WebAudio::Pause(int voice) { mirrun_audio_pause(voice); }
void WebAudio::Resume(int voice) { mirrun_audio_resume(voice); }
void WebAudio::SetVolume(int voice, float volume) { mirrun_audio_volume(voice, volume); }
bool WebAudio::IsActive(int voice) { return mirrun_audio_active(voice) != 0; }
double WebAudio::Position(int voice) { return mirrun_audio_position(voice); }

}  // namespace engine::platform
