/*
 * Keeps the application's two sources and the house-ad turn in function-local statics, created on
 * first use, and answers each request from them, falling back to built-in English or to no house
 * ad.
 */
#include "engine/ads/AdContent.h"

#include "engine/core/Application.h"

namespace engine {

namespace {
AdContent::TextSource& Source() {
    static AdContent::TextSource source;
    return source;
}
AdContent::HouseAdSource& Houses() {
    static AdContent::HouseAdSource source;
    return source;
}
size_t& Turn() {
    static size_t turn = 0;
    return turn;
}
}  // namespace

void AdContent::SetTextSource(TextSource source) { Source() = std::move(source); }

std::string_view AdContent::DefaultText(AdText which) {
    switch (which) {
    case AdText::Title: return "Advertisement";
    case AdText::RewardIn: return "Reward in {0}";
    case AdText::CloseIn: return "Close in {0}";
    case AdText::RewardEarned: return "Reward earned";
    case AdText::Marker: return "Ad";
    }
    return {};
}

AdLabel AdContent::Text(AdText which) {
    // A copy: a source may replace itself while it answers.
    if (TextSource source = Source()) {
        // Only an answer with empty text is passed over, and its font goes with it; the fallback
        // label has an empty font.
        AdLabel label = source(which);
        if (!label.text.empty()) return label;
    }
    return AdLabel{std::string(DefaultText(which)), {}};
}

void AdContent::SetHouseAdSource(HouseAdSource source) { Houses() = std::move(source); }

std::optional<HouseAd> AdContent::NextHouseAd() {
    HouseAdSource source = Houses();
    if (!source) return std::nullopt;
    std::vector<HouseAd> ads = source();
    if (ads.empty()) return std::nullopt;
    // The turn counts on across calls and is reduced by the current list's size, so the list may
    // change length between ads: turn 4 with three games picks index 1.
    return ads[Turn()++ % ads.size()];
}

void AdContent::OpenHouseAd(const HouseAd& ad) {
    if (!ad.link.empty()) Application::OpenURL(ad.link);
}

void AdContent::Reset() {
    Source() = nullptr;
    Houses() = nullptr;
    Turn() = 0;
}

}  // namespace engine
