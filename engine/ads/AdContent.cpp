#include "engine/ads/AdContent.h"

namespace engine {

namespace {
AdContent::TextSource& Source() {
    static AdContent::TextSource source;
    return source;
}
}  // namespace

void AdContent::SetTextSource(TextSource source) { Source() = std::move(source); }

std::string_view AdContent::DefaultText(AdText which) {
    switch (which) {
    case AdText::Title: return "Advertisement";
    case AdText::RewardIn: return "Reward in {0}";
    case AdText::CloseIn: return "Close in {0}";
    case AdText::RewardEarned: return "Reward earned";
    }
    return {};
}

AdLabel AdContent::Text(AdText which) {
    // A copy: a source may replace itself while it answers.
    if (TextSource source = Source()) {
        AdLabel label = source(which);
        if (!label.text.empty()) return label;
    }
    return AdLabel{std::string(DefaultText(which)), {}};
}

void AdContent::Reset() { Source() = nullptr; }

}  // namespace engine
