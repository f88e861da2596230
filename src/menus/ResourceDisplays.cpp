/*
 * Shows resource amounts, icons, rewards and a game timer in menu widgets. The counter listens to
 * the resource store and redraws from the stored value less what is still in flight, while the
 * icon and reward widgets read their data when they are set up or started. TextWithIcon lays out a
 * text and an icon as one centred group. TextTimer writes the text from a timer callback. Counters
 * and timers register callbacks that capture the widget, so these must be removed before it goes
 * away.
 */
#include "menus/ResourceDisplays.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/localization/LocalizationService.h"
#include "core/persistence/UserData.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/GameView.h"

namespace tavik::menus {

std::string FormatResourceValue(double value) {
    // NaN is the only value that differs from itself.
    if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    if (value == 0.0) return "0";  // also -0
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    // Gives the shortest text that reads back as the same double, so 0.1 prints as "0.1" without
    // trailing digits.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
#else
    // Toolchains without floating-point to_chars (the web build's libc++): the shortest %g form
    // that reads back as the same value.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);  // whole numbers: never "1e+02"
        return std::string(buffer);
    }
    // Seventeen significant digits are enough for any double, so the loop ends on an exact match:
    // 0.25 fails as "0.2" and succeeds as "0.25".
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return std::string(buffer);
#endif
}

// ---- TextResourceValue ----

void TextResourceValue::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
    table.Add(&_localizationService);
}

// Called from Awake, OnEnable and Init, so whichever runs first has the services and the text. A
// text that is already set is kept.
void TextResourceValue::Bind() {
    InjectService::BindFields(this);
    if (!_txt)
        if (auto* t = GetComponent<engine::Text>()) _txt = engine::Ref<engine::Text>(t);
}

void TextResourceValue::Awake() { Bind(); }

void TextResourceValue::OnEnable() {
    Bind();
    // Remembering the service in _subscribedTo keeps repeated calls from adding the handler twice.
    if (ResourcesService* resources = _resourcesService.Get(); resources && _subscribedTo != resources) {
        resources->Store().OnUserUpdate.Add(
            [this](const std::string& id, double, engine::RectTransform*) {
                // The id is compared when the event arrives, so Init can change the resource
                // without a new subscription.
                if (_updateFromEvent && id == _resourceId) Refresh();
            },
            this);
        _subscribedTo = engine::Ref<ResourcesService>(resources);
    }
    Refresh();
}

void TextResourceValue::OnDisable() {
    // Unsubscribes from the service that was actually subscribed to, even if the injected field
    // has changed since. The reset lets the next OnEnable subscribe again.
    if (ResourcesService* resources = _subscribedTo.Get()) resources->Store().OnUserUpdate.RemoveOwner(this);
    _subscribedTo.Reset();
    // Icons still in flight are not waited for by a counter that is not on screen.
    _inFlight = 0.0;
}

void TextResourceValue::Init(std::string resourceId) {
    Bind();
    _resourceId = std::move(resourceId);
    Refresh();
}

void TextResourceValue::Refresh() {
    // _format is a localization id; without the service it is used as the format text itself.
    _localizedFormat = _localizationService ? _localizationService->GetStrById(_format) : _format;
    // A counter enabled before its Init has no resource yet: asking the store for "" would create
    // an entry of that name in the player's save.
    const double value =
        _resourcesService && !_resourceId.empty() ? _resourcesService->GetResourceValue(_resourceId, 0) : 0.0;
    // With 120 stored and 20 in flight the counter shows 100; releasing 5 makes it 105.
    SetValue(value - _inFlight);
}

// Writes the value as given, without taking off the amount in flight, and uses the format found by
// the last Refresh. An empty format prints the bare number.
void TextResourceValue::SetValue(double value) {
    engine::Text* txt = _txt.Get();
    if (!txt) return;
    std::string number = FormatResourceValue(value);
    if (_localizedFormat.empty()) {
        txt->SetText(std::move(number));
        return;
    }
    std::string text = _localizedFormat;
    // Replaces each {0}, so "{0}/{0}" with 7 gives "7/7". The search resumes after the inserted
    // number, so inserted text is not scanned again.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
        text.replace(at, 3, number);
    txt->SetText(std::move(text));
}

void TextResourceValue::HoldInFlight(double amount) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // amounts.
    if (!(amount > 0.0)) return;
    _inFlight += amount;
    Refresh();
}

void TextResourceValue::ReleaseInFlight(double amount) {
    if (!(amount > 0.0)) return;
    // Clamped because OnDisable may have cleared the total while icons were flying; their late
    // releases must not push the counter above the stored value.
    _inFlight = std::max(0.0, _inFlight - amount);
    if (_inFlight < 1e-9) _inFlight = 0.0;  // the shares of one flight add up to it again
    Refresh();
}

// ---- ImageResourceIcon ----

void ImageResourceIcon::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
}

void ImageResourceIcon::Init(std::string id) {
    _resourceId = std::move(id);
    RefreshView();
}

// Init and Start both refresh, so they may come in either order: without an id the refresh does
// nothing.
void ImageResourceIcon::Start() { RefreshView(); }

void ImageResourceIcon::RefreshView() {
    // Bound here and not in Awake, so an Init that comes early still finds the service.
    InjectService::BindFields(this);
    if (_resourceId.empty() || !_resourcesService) return;
    if (auto* image = GetComponent<engine::Image>()) {
        image->SetSprite(_resourcesService->GetResourceSprite(_resourceId));
        image->preserveAspect = true;
    }
}

// ---- RewardResource ----

void RewardResource::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
}

void RewardResource::Setup(const ResourcePrizeConfig* config, std::string resourceId,
                           engine::Image* iconImage, engine::Text* valueText) {
    // Only the pointer is kept, and Start reads it, so the config must live until then and Setup
    // must come before Start.
    _config = config;
    _resourceId = std::move(resourceId);
    _iconImage = engine::Ref<engine::Image>(iconImage);
    _valueText = engine::Ref<engine::Text>(valueText);
}

void RewardResource::Start() {
    InjectService::BindFields(this);
    const ResourceData* resource = _config ? _config->GetResource(_resourceId) : nullptr;
    // Without an entry for the id, the icon and text keep what they had.
    if (!resource) {
        engine::Log::Error("RewardResource: Not find RewardResourcesConfig for id = " + _resourceId);
        return;
    }
    if (engine::Image* icon = _iconImage.Get(); icon && _resourcesService) {
        icon->SetSprite(_resourcesService->GetResourceSprite(_resourceId));
        icon->preserveAspect = true;
    }
    // The amount comes from the prize config, not from the player's balance.
    if (engine::Text* text = _valueText.Get()) text->SetText(FormatResourceValue(resource->Value));
}

// ---- TextWithIcon ----

void TextWithIcon::Setup(engine::Image* icon, engine::Text* text, bool needCentered, float space,
                         bool textFirst) {
    _icon = engine::Ref<engine::Image>(icon);
    _text = engine::Ref<engine::Text>(text);
    _needCentered = needCentered;
    _space = space;
    _textFirst = textFirst;
}

// No new layout is needed, because Refresh uses the width of the icon's rectangle, not of its
// sprite.
void TextWithIcon::SetIcon(std::string_view sprite) {
    if (engine::Image* icon = _icon.Get()) icon->SetSprite(sprite);
}

void TextWithIcon::SetText(std::string str) {
    if (engine::Text* text = _text.Get()) text->SetText(std::move(str));
    Refresh();
}

void TextWithIcon::Refresh() {
    if (!_needCentered) return;
    engine::Text* text = _text.Get();
    engine::Image* icon = _icon.Get();
    if (!text || !icon) return;
    engine::RectTransform* textRt = text->GetTransform();
    engine::RectTransform* iconRt = icon->GetTransform();
    // Width first, so the preferred height is that of the text on one line.
    const float textWidth = text->PreferredWidth();
    textRt->SetSize({textWidth, textRt->Size().y});
    textRt->SetSize({textWidth, text->PreferredHeight()});
    const float iconWidth = iconRt->Size().x;
    const float total = iconWidth + _space + textWidth;
    engine::RectTransform* own = GetTransform();
    own->SetSize({total, own->Size().y});
    // Positions are measured from the middle of the group, which suits children anchored and
    // pivoted at their centres. With icon 40, space 10 and text 100 the total is 150 and half is
    // 75: icon first puts the icon at -55 and the text at 25; text first puts the text at -25 and
    // the icon at 55.
    const float half = total / 2.f;
    float textX = 0.f, iconX = 0.f;
    if (_textFirst) {
        textX = textWidth / 2.f - half;
        iconX = textWidth + _space + iconWidth / 2.f - half;
    } else {
        iconX = iconWidth / 2.f - half;
        textX = iconWidth + _space + textWidth / 2.f - half;
    }
    textRt->SetAnchoredPosition({textX, textRt->AnchoredPosition().y});
    iconRt->SetAnchoredPosition({iconX, iconRt->AnchoredPosition().y});
}

// ---- TextTimer ----

void TextTimer::Start() {
    if (!_autoInit) return;
    GameView* view = engine::GameObject::FindFirstObjectOfType<GameView>(true);
    Game* game = view ? view->GetGame() : nullptr;
    if (!game) return;
    // The shared game is passed as owner, so the widget can tell later whether the timer still
    // exists.
    Init(game->GetGameModule<GameTimer>(), view->GetGameShared());
}

void TextTimer::Init(GameTimer* timer, std::weak_ptr<const void> owner) {
    // The timer is a raw pointer, so it is touched only while its owner is alive. If no owner was
    // given, the caller must keep the timer alive as long as this widget uses it.
    if (_timer && _subscription != 0 && (!_hasOwner || !_owner.expired()))
        _timer->RemoveCallback(_subscription);
    _timer = timer;
    _owner = std::move(owner);
    _hasOwner = !_owner.expired();
    _subscription = 0;
    if (!_txt)
        if (auto* t = GetComponent<engine::Text>()) _txt = engine::Ref<engine::Text>(t);
    // The handler captures this widget; the returned id is what OnDestroy or the next Init needs
    // to remove it.
    if (_timer) _subscription = _timer->AddedCallback([this](float seconds) { OnChangeTimer(seconds); });
}

void TextTimer::OnChangeTimer(float seconds) {
    // The fraction is cut off, not rounded: 59.9 seconds show as 59.
    if (engine::Text* t = _txt.Get()) t->SetText(SecondsToText(static_cast<int>(seconds), _withDoubleZero));
}

void TextTimer::OnDestroy() {
    // The same owner test as in Init: a game destroyed first has taken its timer along, and there
    // is nothing to remove.
    if (_timer && _subscription != 0 && (!_hasOwner || !_owner.expired()))
        _timer->RemoveCallback(_subscription);
    _timer = nullptr;
    _subscription = 0;
}

}  // namespace tavik::menus

namespace tavik {

// Minutes are not split into hours and negative input counts as zero: 65 gives "1:05", or "01:05"
// with `withZero`, 6000 gives "100:00" and -3 gives "0:00".
std::string SecondsToText(int seconds, bool withZero) {
    seconds = std::max(0, seconds);
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::string m = std::to_string(minutes);
    if ((withZero || seconds >= 600) && m.size() < 2) m.insert(0, 1, '0');
    std::string s = std::to_string(rest);
    if (s.size() < 2) s.insert(0, 1, '0');
    return m + ":" + s;
}

}  // namespace tavik
