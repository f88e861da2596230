/*
 * Draws a banner view as a strip of UI objects and reports its loads and presses through events.
 * The flags for loaded, hidden and destroyed decide whether a strip may exist; the methods that
 * change them then call RefreshStrip, which builds, lays out or removes the objects to match. Load
 * results and click events go through the network's queue, and the queued work holds only weak
 * pointers, so a view that is gone is skipped. Sizes are worked out in density-independent units,
 * turned into pixels, then divided by the canvas scale for layout.
 */
#include "engine/ads/BannerView.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdContent.h"
#include "engine/ads/detail/AdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr Color kStripColor = Color::Rgb(0x2B2B33);
constexpr Color kLabelColor = Color::Rgb(0xE8E8F0);
constexpr Color kLineColor = Color::Rgb(0xB9C1FF);
constexpr Color kMarkerColor = Color::Rgb(0xFFD45C);
// Pixels per density-independent unit: a phone screen is about 360 units across its short side.
// The short side, so a device keeps its density when it turns, and a wide desktop window does not
// get a taller strip for being wide.
constexpr float kUnitsAcross = 360.f;

// Canvas::Size() is in canvas units, so the scale factor turns it back into real pixels.
Vec2 ScreenPixels() {
    Vec2 size = Canvas::Size();
    float scale = Canvas::ScaleFactor();
    return {size.x * scale, size.y * scale};
}

// A 1080 x 1920 screen gives 1080 / 360 = 3 pixels per unit, and so does 1920 x 1080. An empty
// screen falls back to 1, which keeps the division in GetHeightInPixels valid.
float Density() {
    const Vec2 screen = ScreenPixels();
    float d = std::min(screen.x, screen.y) / kUnitsAcross;
    return d > 0.f ? d : 1.f;
}

}  // namespace

// The view must be owned by a shared_ptr from the start, because LoadAd, Click and RefreshStrip
// call weak_from_this(). The constructor is private, which rules out make_shared.
std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView(std::move(adUnitId), size, position));
    detail::Network().banners.push_back(view);
    return view;
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : _adUnitId(std::move(adUnitId)), _size(size), _position(position) {}

// The strip hangs under the network's root object, not under the view, so it has to be destroyed
// explicitly here.
BannerView::~BannerView() {
    if (GameObject* s = _strip.Get()) Object::Destroy(s);
}

void BannerView::SetPosition(AdPosition position) {
    _position = position;
    RefreshStrip();
}

// The outcome is settled now but delivered after the latency. The new id goes into _loadId at
// once, so an earlier load still in flight no longer matches when its result arrives.
void BannerView::LoadAd(const AdRequest& request) {
    if (_destroyed) return;
    detail::AdNetwork& n = detail::Network();
    const uint64_t loadId = n.nextLoadId++;
    _loadId = loadId;
    LoadAdError error;
    const bool ok = n.StartLoad(AdFormat::Banner, _adUnitId, request, error);
    ResponseInfo info = ok ? n.NewResponse() : ResponseInfo{};
    std::weak_ptr<BannerView> weak = weak_from_this();
    n.Post(
        [weak, loadId, ok, error, info] {
            if (auto self = weak.lock()) self->CompleteLoad(loadId, ok, error, info);
        },
        n.Latency());
}

// A failed load leaves _loaded alone, so a strip from an earlier successful load stays on screen.
void BannerView::CompleteLoad(uint64_t loadId, bool success, const LoadAdError& error, ResponseInfo info) {
    if (_destroyed || loadId != _loadId) return;
    if (!success) {
        OnBannerAdLoadFailed.Invoke(error);
        return;
    }
    _loaded = true;
    _responseInfo = std::move(info);
    RefreshStrip();
    OnBannerAdLoaded.Invoke();
    // Tested again after the loaded event, since a handler may have hidden or destroyed the view.
    // The impression is raised at most once per view, however many loads follow.
    if (IsOnScreen() && !_impressionSent) {
        _impressionSent = true;
        OnAdImpressionRecorded.Invoke();
    }
}

void BannerView::Show() {
    if (_destroyed) return;
    _hidden = false;
    RefreshStrip();
}

void BannerView::Hide() {
    if (_destroyed) return;
    _hidden = true;
    RefreshStrip();
}

// Setting _destroyed also makes CompleteLoad and queued clicks return early, so pending work needs
// no cancelling.
void BannerView::Destroy() {
    _destroyed = true;
    _loaded = false;
    RefreshStrip();
}

bool BannerView::IsOnScreen() const { return _loaded && !_hidden && !_destroyed; }

float BannerView::GetHeightInPixels() const {
    if (_destroyed) return 0.f;
    const auto& s = detail::Network().settings;
    // A configured height wins over the ad size and is used as it is, without density or rounding.
    if (s.bannerHeightPixels > 0.f) return s.bannerHeightPixels;
    const float density = Density();
    float units = static_cast<float>(_size.Height);
    // On 1080 x 1920 the density is 3, so the screen is 640 units high and the strip 50 units, or
    // 150 pixels. Turned to 1920 x 1080 it is 360 units high, giving 32 units, or 96 pixels.
    if (_size.IsSmart) {
        const float screenUnits = ScreenPixels().y / density;
        units = screenUnits <= 400.f ? 32.f : (screenUnits <= 720.f ? 50.f : 90.f);
    }
    return std::round(units * density);
}

float BannerView::GetWidthInPixels() const {
    if (_destroyed) return 0.f;
    if (_size.IsFullWidth) return ScreenPixels().x;
    return std::round(static_cast<float>(_size.Width) * Density());
}

GameObject* BannerView::Strip() const { return _strip.Get(); }

// The events wait for the queue, while the house advertisement's link is opened straight away.
void BannerView::Click() {
    if (!IsOnScreen()) return;
    std::weak_ptr<BannerView> weak = weak_from_this();
    detail::Network().Post([weak] {
        auto self = weak.lock();
        if (!self || self->_destroyed) return;
        self->OnAdClicked.Invoke();
        self->OnAdFullScreenContentOpened.Invoke();
        self->OnAdFullScreenContentClosed.Invoke();
    });
    if (_house) AdContent::OpenHouseAd(*_house);
}

namespace {

Text* StripText(GameObject* parent, const char* name, const std::string& text, const std::string& font,
                Color color, TextAnchor alignment) {
    GameObject* go = GameObject::Create(name, parent);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFont(font);
    t->alignment = alignment;
    t->SetColor(color);
    t->wrap = false;
    t->shrinkToFit = true;  // a long line is drawn smaller rather than under the marker
    // Text must not catch the press, which belongs to the button on the strip.
    t->raycastTarget = false;
    return t;
}

// Places a child of the strip: anchored at the left or right middle, `x` from that edge.
void PlaceInStrip(GameObject* go, bool right, float x, float y, Vec2 size) {
    RectTransform* t = go->GetTransform();
    const float side = right ? 1.f : 0.f;
    t->SetAnchors(Vec2{side, 0.5f}, Vec2{side, 0.5f});
    t->SetPivot(Vec2{side, 0.5f});
    t->SetAnchoredPosition(Vec2{right ? -x : x, y});
    t->SetSizeDelta(size);
}

}  // namespace

// The strip's house advertisement, sized to its height `h`: icon, name over line, the marker.
void BannerView::LayOutHouseAd(float h) {
    GameObject* strip = _strip.Get();
    if (!strip || !_house) return;
    const float margin = h * 0.12f;
    const float iconSize = h * 0.8f;
    // The marker is at least 1.1 heights wide, and wider for a long word ("Реклама", "Advertentie")
    // so that its text keeps a margin inside the tag.
    float markerWidth = h * 1.1f;
    if (GameObject* marker = strip->FindChild("Marker"))
        if (auto* word = marker->GetComponentInChildren<Text>()) {
            // The font size is set before PreferredWidth() is read, because the measured width
            // depends on it.
            word->SetFontSize(std::max(8.f, h * 0.22f));
            markerWidth = std::max(markerWidth, word->PreferredWidth() + h * 0.36f);
        }
    const float textX = margin + iconSize + margin;
    if (GameObject* icon = strip->FindChild("Icon"))
        PlaceInStrip(icon, false, margin, 0.f, {iconSize, iconSize});
    const float width = std::max(0.f, strip->GetTransform()->Size().x - textX - markerWidth - 2.f * margin);
    if (GameObject* name = strip->FindChild("Name")) {
        PlaceInStrip(name, false, textX, h * 0.17f, {width, h * 0.42f});
        name->GetComponent<Text>()->SetFontSize(std::max(10.f, h * 0.32f));
    }
    if (GameObject* line = strip->FindChild("Line")) {
        PlaceInStrip(line, false, textX, -h * 0.2f, {width, h * 0.36f});
        line->GetComponent<Text>()->SetFontSize(std::max(8.f, h * 0.24f));
    }
    if (GameObject* marker = strip->FindChild("Marker")) {
        PlaceInStrip(marker, true, margin, 0.f, {markerWidth, h * 0.38f});
    }
}

// Safe to call repeatedly: it does nothing when the strip already matches the flags, height and
// position.
void BannerView::RefreshStrip() {
    GameObject* strip = _strip.Get();
    if (!IsOnScreen()) {
        if (strip) Object::Destroy(strip);
        _strip.Reset();
        // Dropped with the strip, so showing the view again takes the next house advertisement. A
        // reload while the strip is up keeps the current one.
        _house.reset();
        return;
    }
    detail::AdNetwork& n = detail::Network();
    if (!strip) {
        GameObject* root = n.Root();
        // Without a root nothing is built and _strip stays empty, so a later call tries again.
        if (!root) return;
        strip = GameObject::Create("BannerStrip", root);
        auto* bg = strip->AddComponent<Image>();
        bg->SetSprite("pictures/white.png");
        bg->SetColor(kStripColor);
        auto* button = strip->AddComponent<Button>();
        button->pressedColor = Color{0.9f, 0.9f, 0.9f, 1.f};
        // A shared_ptr here would let the strip's button keep its own view alive, and dropping the
        // last outside pointer would no longer remove the strip.
        std::weak_ptr<BannerView> weak = weak_from_this();
        button->OnClick().Add([weak] {
            if (auto self = weak.lock()) self->Click();
        });
        _house = AdContent::NextHouseAd();
        if (_house) {
            GameObject* icon = GameObject::Create("Icon", strip);
            auto* iconImage = icon->AddComponent<Image>();
            iconImage->SetSprite(_house->icon);
            iconImage->preserveAspect = true;
            iconImage->raycastTarget = false;
            StripText(strip, "Name", _house->name, "bold", kLabelColor, TextAnchor::MiddleLeft);
            StripText(strip, "Line", _house->line.text, _house->line.font, kLineColor,
                      TextAnchor::MiddleLeft);
            // Clearly an advertisement: a gold "Ad" tag at the right end.
            GameObject* marker = GameObject::Create("Marker", strip);
            auto* tag = marker->AddComponent<Image>();
            tag->SetSprite("pictures/white.png");
            tag->SetColor(kMarkerColor);
            tag->raycastTarget = false;
            const AdLabel word = AdContent::Text(AdText::Marker);
            Text* markerText = StripText(marker, "Text", word.text, word.font.empty() ? "bold" : word.font,
                                         kStripColor, TextAnchor::MiddleCenter);
            markerText->GetTransform()->StretchToParent();
        } else {
            GameObject* label = GameObject::Create("Label", strip);
            label->GetTransform()->StretchToParent();
            auto* text = label->AddComponent<Text>();
            text->SetText("Test Ad");
            text->alignment = TextAnchor::MiddleCenter;
            text->SetColor(kLabelColor);
            text->raycastTarget = false;
        }
        _strip = strip;
        // No real height is negative, so this forces the layout below to run for a new strip.
        _stripHeightUnits = -1.f;
        // Full-screen ads stay above banners.
        if (auto* o = n.overlay.Get()) o->GetGameObject()->SetAsLastSibling();
    }
    // Guards the division when the canvas has no scale yet. For example, 150 pixels at a scale of
    // 1.5 become 100 canvas units.
    const float scale = Canvas::ScaleFactor() > 0.f ? Canvas::ScaleFactor() : 1.f;
    const float heightUnits = GetHeightInPixels() / scale;
    const bool top = _position == AdPosition::Top;
    // Re-laid out only when the screen or the position changed, so a still strip stays still.
    if (heightUnits == _stripHeightUnits && top == _stripTop) return;
    _stripHeightUnits = heightUnits;
    _stripTop = top;
    RectTransform* t = strip->GetTransform();
    // The anchors span the full width, so the zero width in the size delta means exactly as wide
    // as the parent. Pivot and anchors share the screen edge, so the strip grows inwards from it.
    t->SetAnchors(Vec2{0.f, top ? 1.f : 0.f}, Vec2{1.f, top ? 1.f : 0.f});
    t->SetPivot(Vec2{0.5f, top ? 1.f : 0.f});
    t->SetAnchoredPosition(Vec2{0.f, 0.f});
    t->SetSizeDelta(Vec2{0.f, heightUnits});
    if (_house) {
        // Must follow the anchors and size delta above, since it reads the strip's width.
        LayOutHouseAd(heightUnits);
    } else if (auto* text = strip->GetComponentInChildren<Text>()) {
        text->SetFontSize(std::max(12.f, heightUnits * 0.45f));
    }
}

}  // namespace engine
