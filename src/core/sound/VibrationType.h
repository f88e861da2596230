#pragma once
// The kinds of vibration the game asks for; None asks for nothing.
namespace tavik {

enum class VibrationType {
    VeryLight = 0,
    Light = 1,
    Selection = 2,
    Failure = 3,
    None = 4,
};

}  // namespace tavik
