#pragma once
// The mixer group a sound plays through.
namespace tavik {

enum class AudioGroup {
    Music = 0,
    UI = 1,
    Game = 2,
};

}  // namespace tavik
