#pragma once
// AdContent: what the simulated network shows on its banner strips and full-screen overlays, handed
// in by the application (the network itself knows nothing of the game):
//
//   texts  the overlay's words (title, countdowns, the earned notice, the "Ad" marker) through a
//          source the application sets, so they follow the player's language; a format text keeps
//          its "{0}" for the seconds. Without a source, or for an empty answer, the built-in English.
//
// Main-thread only; process-wide (AdSimulator::Reset drops the source as well).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class AdText {
    Title,         // "Advertisement"
    RewardIn,      // "Reward in {0}"
    CloseIn,       // "Close in {0}"
    RewardEarned,  // "Reward earned"
};

// A text and the font to draw it with ("" regular; a language's font name, see engine::Text).
struct AdLabel {
    std::string text;
    std::string font;
};

class AdContent {
public:
    using TextSource = std::function<AdLabel(AdText which)>;

    // Replaces the source (empty: the built-in English).
    static void SetTextSource(TextSource source);
    // The source's answer, else the built-in text (regular font).
    static AdLabel Text(AdText which);
    static std::string_view DefaultText(AdText which);
    // Drops the source.
    static void Reset();
};

}  // namespace engine
