#pragma once
// Ogg Vorbis writing (libvorbisenc): the compressed form the game ships its sounds in, which
// browsers decode and SDL_mixer reads on the desktop.
#include <cstdint>
#include <string>
#include <vector>

namespace tavik::soundgen {

// A mono Ogg Vorbis stream of `samples` (-1..1) at `sampleRate`, variable bit rate at `quality`
// (-0.1 .. 1.0, libvorbis's scale). The stream decodes to exactly samples.size() samples. Empty
// when the encoder refuses the settings.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int sampleRate, float quality);

// Writes `bytes` through a temporary name; false when it cannot be written.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tavik::soundgen
