#pragma once
// AdContent: what the simulated network shows on its banner strips and full-screen overlays, handed
// in by the application (the network itself knows nothing of the game):
//
//   texts      the overlay's words (title, countdowns, the earned notice, the "Ad" marker) through
//              a source the application sets, so they follow the player's language; a format text
//              keeps its "{0}" for the seconds. Without a source, or for an empty answer, the
//              built-in English.
//   house ads  what an advertisement shows: the studio's own games (icon, name, a line, a link),
//              asked of a source the application sets each time an ad needs one and taken in turn.
//              A banner strip shows the next one when it appears, a full-screen ad when it opens;
//              a tap on it opens its link through Application::OpenURL (never a shell). Both stay
//              marked as advertisements (the banner's "Ad" marker, the overlay's title). Without a
//              source, or with an empty list, the plain test look.
//
// Main-thread only; process-wide (AdSimulator::Reset drops the source as well).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdText {
    Title,         // "Advertisement"
    RewardIn,      // "Reward in {0}"
    CloseIn,       // "Close in {0}"
    RewardEarned,  // "Reward earned"
    Marker,        // "Ad", on a banner
};

// A text and the font to draw it with ("" regular; a language's font name, see engine::Text).
struct AdLabel {
    std::string text;
    std::string font;
};

// One of the studio's games, as an advertisement shows it.
struct HouseAd {
    std::string icon;  // picture path
    std::string name;  // shown as it is
    AdLabel line;      // a line about it, in the player's language and its font
    std::string link;  // opened on a tap; empty: nothing opens
};

class AdContent {
public:
    using TextSource = std::function<AdLabel(AdText which)>;

    // Replaces the source (empty: the built-in English).
    static void SetTextSource(TextSource source);
    // The source's answer, else the built-in text (regular font).
    static AdLabel Text(AdText which);
    static std::string_view DefaultText(AdText which);
    using HouseAdSource = std::function<std::vector<HouseAd>()>;
    static void SetHouseAdSource(HouseAdSource source);
    // The next house advertisement in turn; none without a source or games.
    static std::optional<HouseAd> NextHouseAd();
    // Opens the link of a shown house advertisement (nothing for an empty one).
    static void OpenHouseAd(const HouseAd& ad);

    // Drops both sources and the turn.
    static void Reset();
};

}  // namespace engine
