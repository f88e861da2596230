#pragma once
// How much the executor's caches may hold and for how long, in one place. Each cache of rendered
// pixels (texts, outline rings, pictures at their drawn size) is bounded by CacheBudget: a quarter
// of the target's bytes, at least kMinCacheBytes, at most the cache's own ceiling, so a phone-sized
// window keeps what a screen of it needs and not more. What the frame being drawn uses is kept
// past the budget (evicting it would only make it again next frame).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/base/Math.h"

namespace engine::platform {

inline constexpr size_t kMinCacheBytes = size_t(2) * 1024 * 1024;

// The bytes a cache with `ceiling` may hold for a target of `pixelSize`.
inline size_t CacheBudget(Vec2Int pixelSize, size_t ceiling) {
    const size_t targetBytes = size_t(std::max(0, pixelSize.x)) * size_t(std::max(0, pixelSize.y)) * 4;
    return std::clamp(targetBytes / 4, std::min(kMinCacheBytes, ceiling), ceiling);
}

// Text rasters (TextCache): entries and the ceiling of their bytes; a text not drawn for
// kTextKeepFrames goes.
inline constexpr size_t kMaxTextEntries = 256;
inline constexpr size_t kMaxTextBytes = size_t(8) * 1024 * 1024;
inline constexpr int64_t kTextKeepFrames = 600;
// Outline rings (OutlineRings): the ceiling of their bytes; kept as long as texts.
inline constexpr size_t kMaxRingBytes = size_t(8) * 1024 * 1024;
// Pictures at their drawn size (ScaledPictures): the ceiling, and sizes unused this long go.
inline constexpr size_t kMaxScaledBytes = size_t(24) * 1024 * 1024;
inline constexpr int64_t kScaledKeepFrames = 120;
// Picture textures (PictureTextures): a picture of kPictureDropBytes or more missing from the
// frames for kPictureKeepFrames lets its texture go (the logo after the start, the menu's wheel
// during a round); drawn again, it is read from its file anew. Looked at every kPictureLookFrames.
inline constexpr int64_t kPictureKeepFrames = 20;
inline constexpr int64_t kPictureLookFrames = 8;
inline constexpr size_t kPictureDropBytes = size_t(256) * 1024;

}  // namespace engine::platform
