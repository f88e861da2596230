/*
 * Builds the full-screen advertisement and runs it until it closes. OpenOverlay creates the object
 * under the network's root and Setup lays out the panel, texts and close button. From then on
 * Update adds up real seconds, grants the reward, redraws through Refresh and closes by itself if
 * a script asked for it. Taps, the back key and the simulator's presses share PressAd and
 * PressClose, so scripted runs follow the same path as a player. The network owns the ad while it
 * shows; the overlay only refers to it weakly and reports events to it.
 */
#include <algorithm>
#include <cmath>

#include "engine/ads/AdContent.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/ads/detail/AdNetwork.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::detail {

namespace {

constexpr Color kBackdrop{0.f, 0.f, 0.f, 0.85f};
constexpr Color kTitleColor = Color::Rgb(0xFFFFFF);
constexpr Color kSecondaryColor = Color::Rgb(0xB9C1FF);
constexpr Vec2 kPanelSize{880.f, 1200.f};

// Both anchors are the same point, so the child keeps the given size instead of stretching with
// its parent, and the position is an offset from that point: anchor (1, 1) with (-100, -100) lies
// inward from the top right corner.
GameObject* Child(const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* t = go->GetTransform();
    t->SetAnchors(anchor, anchor);
    t->SetAnchoredPosition(position);
    t->SetSizeDelta(size);
    return go;
}

Text* AddLabel(GameObject* go, std::string text, float size, Color color) {
    auto* label = go->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->alignment = TextAnchor::MiddleCenter;
    label->SetColor(color);
    // Labels let the pointer through, so a tap on a word still reaches the panel's button.
    label->raycastTarget = false;
    return label;
}

}  // namespace

void AdNetwork::OpenOverlay(std::shared_ptr<FullScreenAd> ad) {
    GameObject* r = Root();
    if (!r || !ad) return;
    // Closing first keeps a single overlay and also restores the game's time scale, so the value
    // saved below is the game's own and not the zero set for the previous ad.
    CloseOverlay();
    GameObject* go = GameObject::Create("FullScreenAd", r);
    go->GetTransform()->StretchToParent();
    // Puts the ad above whatever else hangs under the network's root.
    go->SetAsLastSibling();
    auto* o = go->AddComponent<AdFullScreenOverlay>();
    o->Setup(ad->Format(), ad);
    overlay = o;
    // This is the owning reference that keeps the ad alive while it shows. The move comes last
    // because the lines above still use the pointer.
    overlayAd = std::move(ad);
    if (pauseWhileFullScreen && !pausedTimeScale) {
        savedTimeScale = Time::TimeScale();
        pausedTimeScale = true;
        Time::SetTimeScale(0.f);
    }
}

void AdFullScreenOverlay::Setup(AdFormat format, std::weak_ptr<FullScreenAd> ad) {
    _format = format;
    _ad = std::move(ad);
    GameObject* go = GetGameObject();

    auto* backdrop = go->AddComponent<Image>();
    backdrop->SetSprite("pictures/white.png");
    backdrop->SetColor(kBackdrop);  // takes the pointer: nothing below reacts while the ad shows

    GameObject* panel = Child("Panel", go, Vec2{0.5f, 0.5f}, Vec2{}, kPanelSize);
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->SetSprite("pictures/panel.png", SpriteBorder{72.f, 72.f, 72.f, 72.f});
    panelImage->type = Image::Type::Sliced;
    auto* panelButton = panel->AddComponent<Button>();
    // The whole panel is a button, and white keeps it from changing tint when pressed.
    panelButton->pressedColor = Color::White();
    panelButton->OnClick().Add([this] { PressAd(); }, this);

    // The title sits below the close button's corner, clear of it.
    GameObject* title = Child("Title", panel, Vec2{0.5f, 1.f}, Vec2{0.f, -250.f}, Vec2{760.f, 110.f});
    _title = AddLabel(title, "", 72.f, kTitleColor);

    GameObject* body = Child("Body", panel, Vec2{0.5f, 0.5f}, Vec2{0.f, 40.f}, Vec2{320.f, 320.f});
    // Asked once per overlay, since each call advances the turn. The answer is kept so that a tap
    // opens the link of the game actually shown.
    _house = AdContent::NextHouseAd();
    if (_house) {
        // One of the studio's games: its icon, name and line; a tap on the panel opens its page.
        body->GetTransform()->SetAnchoredPosition(Vec2{0.f, 110.f});
        // Smaller and higher than the default body, to leave room for the name and the line below
        // it.
        body->GetTransform()->SetSizeDelta(Vec2{260.f, 260.f});
        auto* icon = body->AddComponent<Image>();
        icon->SetSprite(_house->icon);
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        GameObject* name = Child("Name", panel, Vec2{0.5f, 0.5f}, Vec2{0.f, -90.f}, Vec2{760.f, 100.f});
        AddLabel(name, _house->name, 72.f, kTitleColor)->wrap = false;
        GameObject* line = Child("Line", panel, Vec2{0.5f, 0.5f}, Vec2{0.f, -195.f}, Vec2{760.f, 120.f});
        Text* lineText = AddLabel(line, _house->line.text, 46.f, kSecondaryColor);
        lineText->SetFont(_house->line.font);
    } else if (format == AdFormat::Rewarded) {
        auto* icon = body->AddComponent<Image>();
        icon->SetSprite("pictures/icon_video.png");
        icon->preserveAspect = true;
        icon->raycastTarget = false;
    } else {
        body->GetTransform()->SetSizeDelta(Vec2{720.f, 320.f});
        AddLabel(body, "Test Ad", 96.f, kSecondaryColor)->wrap = false;
    }

    GameObject* countdown = Child("Countdown", panel, Vec2{0.5f, 0.f}, Vec2{0.f, 200.f}, Vec2{760.f, 100.f});
    _countdown = AddLabel(countdown, "", 56.f, kSecondaryColor);

    GameObject* close = Child("Close", panel, Vec2{1.f, 1.f}, Vec2{-100.f, -100.f}, Vec2{128.f, 136.f});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->SetSprite("pictures/button_round_grey.png");
    auto* closeButton = close->AddComponent<Button>();
    closeButton->pressedScale = 0.95f;
    closeButton->OnClick().Add([this] { PressClose(); }, this);
    GameObject* icon = Child("Icon", close, Vec2{0.5f, 0.5f}, Vec2{0.f, 8.f}, Vec2{80.f, 80.f});
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->SetSprite("pictures/icon_close.png");
    iconImage->raycastTarget = false;
    // The members hold these components by a general type, and Refresh casts them back without a
    // check, so each must keep the kind of component stored here.
    _closeButton = closeButton;

    const AdSimulationSettings& s = Network().settings;
    // A rewarded ad can be closed from the start, giving up the reward; an interstitial only after
    // its delay. Negative settings count as zero.
    _closeAfter = format == AdFormat::Rewarded ? 0.f : std::max(0.f, s.interstitialCloseSeconds);
    _rewardAfter = std::max(0.f, s.rewardedSeconds);
    // Fills in the texts and the button state now, so the ad does not start out blank before its
    // first Update.
    Refresh();
}

// Zero means either that the reward has been granted or that this format has none.
float AdFullScreenOverlay::RewardSecondsLeft() const {
    if (_format != AdFormat::Rewarded || _rewardDone) return 0.f;
    return std::max(0.f, _rewardAfter - _shown);
}

bool AdFullScreenOverlay::IsCloseAvailable() const { return !_closing && _shown >= _closeAfter; }

bool AdFullScreenOverlay::PressClose() {
    if (!IsCloseAvailable()) return false;
    Close();
    return true;
}

// Works before the close button appears and leaves the ad open. The click is reported to the ad
// even when there is no house ad to open.
bool AdFullScreenOverlay::PressAd() {
    if (_closing) return false;
    if (auto ad = _ad.lock()) ad->OverlayClicked();
    if (_house) AdContent::OpenHouseAd(*_house);
    return true;
}

void AdFullScreenOverlay::Update() {
    if (_closing) return;
    // Unscaled time, because the game's time scale may be zero while the ad shows.
    _shown += Time::UnscaledDeltaTime();
    // The back key closes the advertisement once its close button is there, as a phone's would.
    if (Input::BackPressed() && PressClose()) return;
    if (_format == AdFormat::Rewarded && !_rewardDone && _shown >= _rewardAfter) {
        // Set before the ad is told, so the reward is granted once, whatever the ad does in
        // response.
        _rewardDone = true;
        if (auto ad = _ad.lock()) ad->OverlayRewardEarned();
    }
    Refresh();
    const float autoClose =
        Network().settings.autoCloseSeconds;  // read live: a script may change it mid-show
    // A negative setting turns this off. It calls Close directly, so it does not wait for the
    // close button. It also comes after the reward: with a 5 second countdown and closing at 5.5,
    // a long frame from 4.9 to 5.6 grants the reward and then closes.
    if (autoClose >= 0.f && _shown >= autoClose) Close();
}

namespace {
void Show(Text* text, AdText which, int seconds = 0) {
    AdLabel label = AdContent::Text(which);
    // Only a text with the placeholder is formatted, so a translation without "{0}" is shown as it
    // stands.
    if (label.text.find("{0}") != std::string::npos) label.text = engine::Format(label.text, seconds);
    if (text->GetFont() != label.font) text->SetFont(label.font);
    text->SetText(label.text);
}
}  // namespace

// Runs on every Update and asks for the texts anew, so a change of language or source shows while
// the ad is open. Each handle is checked first, as its component may already be gone.
void AdFullScreenOverlay::Refresh() {
    if (auto* title = static_cast<Text*>(_title.Get())) Show(title, AdText::Title);
    // No close button while the countdown runs: it appears, usable, when the countdown ends.
    if (auto* b = static_cast<Button*>(_closeButton.Get())) {
        b->SetInteractable(IsCloseAvailable());
        // Switches the object only when its state differs, not on every frame.
        if (b->GetGameObject()->ActiveSelf() != IsCloseAvailable())
            b->GetGameObject()->SetActive(IsCloseAvailable());
    }
    auto* text = static_cast<Text*>(_countdown.Get());
    if (!text) return;
    if (_format == AdFormat::Rewarded) {
        // Seconds are rounded up: 4.2 left shows 5 and 0.3 shows 1, so the count does not reach
        // zero ahead of the reward.
        if (_rewardDone)
            Show(text, AdText::RewardEarned);
        else
            Show(text, AdText::RewardIn, static_cast<int>(std::ceil(RewardSecondsLeft())));
    } else {
        // Mirrors the test in IsCloseAvailable, so the text clears in the same refresh that brings
        // up the close button.
        const float left = _closeAfter - _shown;
        if (left > 0.f)
            Show(text, AdText::CloseIn, static_cast<int>(std::ceil(left)));
        else
            text->SetText("");
    }
}

void AdFullScreenOverlay::Close() {
    if (_closing) return;
    // Set before anyone is told, so a second press or a call back into Close from the ad's handler
    // returns at once.
    _closing = true;
    if (auto ad = _ad.lock()) {
        ad->OverlayClosed();
    } else {
        // With the ad gone there is nobody to report to, so the network removes the overlay
        // itself, which also restores the time scale.
        Network().CloseOverlay();
    }
}

}  // namespace engine::detail
