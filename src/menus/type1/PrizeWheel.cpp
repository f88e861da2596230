/*
 * Runs the daily prize wheel: how many spins are left, how the wheel turns, which sector wins and
 * how the spin is paid for. ButtonSpin decides whether a click spins at once or after a rewarded
 * ad, starts the Spin and takes one spin from the shared SpinController. When the wheel stops,
 * Spin stores that spent spin, finds the winning Pie by its rotation and opens the reward menu
 * with its resource. SpinMenu fills the wheel from the game config and locks its controls between
 * the wheel's start and end events. The count is refilled by date when the controller is created.
 */
#include "menus/type1/PrizeWheel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ads/AdsService.h"
#include "core/localization/TextLocalization.h"
#include "core/services/AppService.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameConfig.h"
#include "menus/MenusService.h"
#include "menus/type1/EndMenus.h"
#include "menus/type1/MenuTexts.h"
#include "util/CalendarDays.h"

namespace tavik::menus::type1 {

namespace {

// Holds the one controller. Instance fills it on demand, while Existing only looks, so asking
// through Existing does not start the daily refill.
std::unique_ptr<SpinController>& InstanceSlot() {
    static std::unique_ptr<SpinController> slot;
    return slot;
}

SpinController::Clock& ClockSlot() {
    static SpinController::Clock clock;
    return clock;
}

// An empty clock means the system time. Init reads the time through here, so a replaced clock
// affects the refill only if it is set before the controller is created.
std::chrono::system_clock::time_point Now() {
    const SpinController::Clock& clock = ClockSlot();
    return clock ? clock() : std::chrono::system_clock::now();
}

constexpr long long kSecondsPerDay = 24 * 60 * 60;

// Seconds on the local wall clock: the date and time of day as the clock shows them, counted as
// if every day had 24 hours. A 23- or 25-hour day of a daylight-saving change therefore still
// counts as one day.
long long WallClockSeconds(const std::tm& local) {
    return DayNumber(local) * kSecondsPerDay + local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
}

}  // namespace

SpinController& SpinController::Instance() {
    std::unique_ptr<SpinController>& slot = InstanceSlot();
    if (!slot) {
        // The slot is filled before Init runs, so a call to Instance made from within Init gets
        // this object and does not begin a second one.
        slot.reset(new SpinController());
        slot->Init();
    }
    return *slot;
}

// Destroys the controller together with its OnRefresh listeners; references taken from Instance
// are invalid afterwards. The next Instance call builds a new one and checks the date again.
void SpinController::ResetInstance() { InstanceSlot().reset(); }

void SpinController::SetClock(Clock clock) { ClockSlot() = std::move(clock); }

// Writes day.month.year, the form ParseDate reads: tm_mday 5, tm_mon 2, tm_year 124 gives
// "05.03.2024". The buffer has room for three ints of any size.
std::string SpinController::FormatDate(const std::tm& date) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", date.tm_mday, date.tm_mon + 1,
                  date.tm_year + 1900);
    return buffer;
}

// Accepts exactly dd.mm.yyyy and a date that exists; anything else gives nullopt, which Init
// treats as a past day.
std::optional<std::tm> SpinController::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
    auto number = [&](size_t from, size_t count) -> int {
        int v = 0;
        for (size_t i = from; i < from + count; ++i) {
            // The -1 for a non-digit fails the lower bound checks on day, month and year below, so
            // no separate error path is needed.
            if (text[i] < '0' || text[i] > '9') return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    int day = number(0, 2), month = number(3, 2), year = number(6, 4);
    if (day < 1 || month < 1 || month > 12 || year < 1) return std::nullopt;
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table allows 29 days in February, and the second test takes the 29th away in common
    // years: 29.02.2024 passes, 29.02.2023 does not. The month was checked above, so the index
    // stays within the table.
    if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
    std::tm out{};
    out.tm_mday = day;
    out.tm_mon = month - 1;
    out.tm_year = year - 1900;
    out.tm_isdst = -1;
    return out;
}

void SpinController::Init() {
    const std::tm now = LocalDate(Now());
    const std::string today = FormatDate(now);
    const std::string yesterday = FormatDate(CivilFromDays(DayNumber(now) - 1));
    // With no stored date, yesterday stands in for it, so a new player gets a full set of spins.
    const std::string stored = engine::Preferences::GetString(SPIN_DATE_KEY, yesterday);

    // Whole days between the stored day's midnight and now on the local wall clock, truncated
    // toward zero; a day that cannot be read counts as a past day.
    long long days = 1;
    if (std::optional<std::tm> day = ParseDate(stored)) {
        // At 08:00 a date stored yesterday gives 32 hours, so 1 day, and today's date gives 8
        // hours, so 0. Tomorrow's date read at 15:00 gives -9 hours, which also truncates to 0 and
        // keeps the count.
        days = (WallClockSeconds(now) - DayNumber(*day) * kSecondsPerDay) / kSecondsPerDay;
    } else {
        engine::Log::Warning("SpinController.Init: unreadable " + std::string(SPIN_DATE_KEY) + " '" +
                             engine::LogValue(stored) + "'; the spins are refilled");
    }

    ResourcesService* resources = InjectService::Get<ResourcesService>();
    // Any other day refills to the maximum; unused spins are not added on top. Today's date is
    // then stored, so another start on the same day takes the branch below.
    if (days != 0) {
        _countAvailableSpins = MAX_COUNT_SPINS;
        if (resources) resources->SetResource(SpinResource, MAX_COUNT_SPINS, true);
        engine::Preferences::SetString(SPIN_DATE_KEY, today);
    } else {
        // Without a resources service the count starts full and lives in memory only.
        int count =
            resources ? resources->GetResourceValueInt(SpinResource, MAX_COUNT_SPINS) : MAX_COUNT_SPINS;
        // A stored count outside 0..5 (an edited save) is brought back into range.
        _countAvailableSpins = std::clamp(count, 0, MAX_COUNT_SPINS);
    }
    OnRefresh.Invoke();
}

SpinController* SpinController::Existing() { return InstanceSlot().get(); }

// Spends and saves in one step, for a spin with no wheel to wait for. The count written includes
// any spend still pending, so the pending flag is cleared.
void SpinController::DecreaseCountAvailableSpins() {
    _countAvailableSpins = std::max(0, _countAvailableSpins - 1);
    _hasUnstoredSpend = false;
    if (ResourcesService* resources = InjectService::Get<ResourcesService>())
        resources->SetResource(SpinResource, _countAvailableSpins, true);
    OnRefresh.Invoke();
}

// Lowers the count in memory only, so the view updates while the wheel turns. StoreSpentSpins must
// follow to put it on record.
void SpinController::SpendSpin() {
    _countAvailableSpins = std::max(0, _countAvailableSpins - 1);
    _hasUnstoredSpend = true;
    OnRefresh.Invoke();
}

// Returns true only if a spend was pending; a second call without a new spend returns false and
// writes nothing. With needSave false the caller has to see to the save.
bool SpinController::StoreSpentSpins(bool needSave) {
    if (!_hasUnstoredSpend) return false;
    _hasUnstoredSpend = false;
    if (ResourcesService* resources = InjectService::Get<ResourcesService>())
        resources->SetResource(SpinResource, _countAvailableSpins, needSave);
    return true;
}

// ---- Pie ----

void Pie::SetParts(Parts parts) {
    _line2 = parts.line2;
    _prizeRt = parts.prizeRt;
    _iconImage = parts.iconImage;
    _countText = parts.countText;
}

void Pie::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_resourcesService);
}

void Pie::Init(const ResourcePrizeConfig& data, int index, int count, engine::Color color) {
    InjectService::BindFields(this);
    // Only the first resource of a prize is shown and paid; an empty list leaves a default
    // ResourceData.
    Data = data.Resources.empty() ? ResourceData{} : data.Resources.front();
    if (engine::Text* t = _countText.Get()) t->SetText(FormatAmount(Data.Value));
    if (engine::Image* icon = _iconImage.Get(); icon && _resourcesService)
        icon->SetSprite(_resourcesService->GetResourceSprite(Data.Id));
    // Keeps the divisions below away from zero. With 8 sectors the step is 45 degrees, the sector
    // at index 3 is turned to 135, and each wedge fills 0.125 of the circle.
    count = std::max(1, count);
    _angleStep = 360.f / static_cast<float>(count);
    GetTransform()->SetLocalRotation(_angleStep * static_cast<float>(index));
    if (auto* wedge = GetComponent<engine::Image>()) {
        wedge->type = engine::Image::Type::Filled;
        wedge->fillMethod = engine::Image::FillMethod::Radial360;
        wedge->SetFillAmount(1.f / static_cast<float>(count));
        wedge->SetColor(color);
    }
    if (engine::RectTransform* line = _line2.Get())
        line->SetLocalRotation(-360.f / static_cast<float>(count));
    // Turns the prize to the middle of the wedge; for a step of 45 that is 157.5 degrees.
    if (engine::RectTransform* prize = _prizeRt.Get()) prize->SetLocalRotation(180.f - _angleStep / 2.f);
}

// The winning range starts at 180 degrees and is one step wide. With 8 sectors and the wheel
// resting at 22.5, the sector at index 4 stands at 202.5 and wins. Both ends count, and Winner
// takes the first match in list order.
bool Pie::ThisIsWin() const {
    float rotation = WrapDegrees(GetTransform()->WorldRotation());
    return rotation >= 180.f && rotation <= 180.f + _angleStep;
}

float WrapDegrees(float degrees) {
    // A NaN or infinite angle becomes 0, so it does not spread into the snapping and win tests.
    if (!std::isfinite(degrees)) return 0.f;
    float r = std::fmod(degrees, 360.f);
    if (r < 0.f) r += 360.f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0 to keep the
    // result below 360. An ordinary case: -30 gives 330.
    return r >= 360.f ? 0.f : r;
}

// ---- Spin ----

void Spin::SetParts(engine::Prefab pieTemplate, engine::RectTransform* bgRt,
                    std::vector<engine::Color> colors) {
    _pieTemplate = std::move(pieTemplate);
    _bgRt = bgRt;
    _colors = std::move(colors);
}

void Spin::Init(const std::vector<ResourcePrizeConfig>& prizes) {
    _prizes = prizes;
    // The old sectors go first, so after an early return below the wheel is empty rather than
    // mixed.
    for (const auto& pie : _pies)
        if (Pie* p = pie.Get()) engine::GameObject::Destroy(p->GetGameObject());
    _pies.clear();
    engine::RectTransform* parent = _bgRt.Get();
    if (!parent || !_pieTemplate.IsValid()) {
        engine::Log::Error("Spin.Init: no sector template or wheel part");
        return;
    }
    // At most 64 sectors are made. The angles use this limited number, so the sectors still fill
    // the whole circle.
    const int n = static_cast<int>(std::min<size_t>(prizes.size(), 64));
    for (int i = 0; i < n; ++i) {
        Pie* pie = _pieTemplate.InstantiateAs<Pie>(parent->GetGameObject());
        if (!pie) {
            engine::Log::Error("Spin.Init: the sector template has no Pie");
            return;
        }
        engine::Color color =
            _colors.empty() ? engine::Color::White() : _colors[static_cast<size_t>(i) % _colors.size()];
        pie->Init(prizes[static_cast<size_t>(i)], i, n, color);
        _pies.emplace_back(pie);
    }
}

void Spin::Run() {
    auto& random = engine::Random::Shared();
    Run(random.Range(4.f, 6.f), random.Range(2.5f, 3.5f));
}

void Spin::Run(float topSpeed, float accelerationSeconds) {
    // A second call during a spin does nothing. The flag stays set until RotateEnd, and the menu
    // and the button both test it.
    if (_isRun) return;
    _isRun = true;
    StartRoutine(Rotate(topSpeed, accelerationSeconds));
    OnStart.Invoke();
}

void Spin::SetAngle(float degrees) {
    if (engine::RectTransform* bg = _bgRt.Get()) bg->SetLocalRotation(degrees);
}

engine::Routine Spin::Rotate(float topSpeed, float accelerationSeconds) {
    float speed = 0.f;
    const float acceleration = 3.f, deceleration = 2.f;
    float angle = _bgRt ? _bgRt->LocalRotation() : 0.f;
    float elapsed = 0.f;
    // Speeds up by 3 each second to topSpeed, then holds it until the time is over. The highest
    // random speed, 6, is reached after about 2 seconds, before the shortest random time of 2.5
    // ends.
    do {
        const float dt = engine::Time::DeltaTime();
        speed = std::min(topSpeed, speed + acceleration * dt);
        angle += speed;
        SetAngle(angle);
        elapsed += dt;
        co_await engine::NextFrame{};
    } while (elapsed <= accelerationSeconds);
    while (speed > 0.f) {
        speed -= deceleration * engine::Time::DeltaTime();
        angle += speed;
        SetAngle(angle);
        co_await engine::NextFrame{};
    }
    // The wheel may stop on a border between sectors, so it glides to the middle of the sector
    // step it is in. An empty wheel skips this but still reaches RotateEnd, which clears the
    // running flag.
    if (!_pies.empty()) {
        // The transform reports its angle in [0, 360); the wheel keeps that form from here on.
        const float start = WrapDegrees(_bgRt ? _bgRt->LocalRotation() : 0.f);
        const float step =
            _pies.front() ? _pies.front()->AngleStep() : 360.f / static_cast<float>(_pies.size());
        const float target = SnapTarget(start, step);
        constexpr float kSnapSeconds = 0.2f;
        for (float t = 0.f; t <= kSnapSeconds; t += engine::Time::DeltaTime()) {
            SetAngle(start + (target - start) * std::clamp(t / kSnapSeconds, 0.f, 1.f));
            co_await engine::NextFrame{};
        }
        // The loop can end before t reaches exactly 0.2 seconds, so the last angle is set here;
        // Winner depends on it.
        SetAngle(target);
    }
    RotateEnd();
}

// Gives the middle of the step that holds the angle: 100 with a step of 45 gives 2.5 * 45 = 112.5.
// The move is at most half a step either way. A zero, negative or NaN step returns the angle
// unchanged.
float Spin::SnapTarget(float angle, float step) {
    if (!(step > 0.f)) return angle;
    return (std::floor(angle / step) + 0.5f) * step;
}

Pie* Spin::Winner() const {
    for (const auto& pie : _pies)
        if (Pie* p = pie.Get(); p && p->ThisIsWin()) return p;
    return nullptr;
}

void Spin::RotateEnd() {
    // The spent spin goes into the record unsaved; the prize's change then writes both in one
    // save. Without a prize to pay, the spin is saved on its own.
    SpinController* controller = SpinController::Existing();
    const bool spent = controller && controller->StoreSpentSpins(false);
    const bool paid = ShowPrize();
    if (spent && !paid)
        if (ResourcesService* resources = InjectService::Get<ResourcesService>()) resources->Save();
    _isRun = false;
    OnEnd.Invoke();
}

// Returns false when no sector is in the winning range, which tells RotateEnd to save the spent
// spin itself.
bool Spin::ShowPrize() {
    Pie* winner = Winner();
    if (!winner) return false;
    SceneData data;
    data["resource"] = winner->Data;
    MenusService::Show<RewardResourceMenu>(data);
    return true;
}

void Spin::OnDisable() {
    // Only a spin in progress needs settling. The wheel jumps to the snapped angle without the
    // glide, and the prize and the spent spin are handled as after a normal stop.
    if (!_isRun) return;
    if (!_pies.empty() && _bgRt)
        SetAngle(SnapTarget(WrapDegrees(_bgRt->LocalRotation()), _pies.front()->AngleStep()));
    RotateEnd();
}

void Spin::OnDestroy() { _pies.clear(); }

// ---- SpinMenu ----

void SpinMenu::SetParts(engine::CanvasGroup* controls, Spin* spin) {
    _canvasGroup = controls;
    _spin = spin;
}

void SpinMenu::DeclareInjectFields(InjectTable& table) {
    BaseMenu::DeclareInjectFields(table);
    table.Add(&_appService);
}

void SpinMenu::Start() {
    BaseMenu::Start();
    Spin* spin = _spin.Get();
    if (!spin || _subscribed) return;
    // Keeps the listeners from being added twice if Start runs again. They are registered under
    // this object as owner, which lets OnDestroy remove them from a wheel that is still alive.
    _subscribed = true;
    spin->OnStart.Add(
        [this] {
            if (engine::CanvasGroup* g = _canvasGroup.Get()) g->interactable = false;
        },
        this);
    spin->OnEnd.Add(
        [this] {
            if (engine::CanvasGroup* g = _canvasGroup.Get()) g->interactable = true;
        },
        this);
}

void SpinMenu::ShowStart() {
    BaseMenu::ShowStart();
    InjectService::BindFields(this);
    const GameConfig* config = _appService ? _appService->GetGameConfig() : nullptr;
    const ResourcesPrizesConfig* prizes = config ? config->GetCustomConfig<ResourcesPrizesConfig>() : nullptr;
    // Without prizes the wheel is left as it is and only the error is logged.
    if (!prizes || prizes->Prizes.empty()) {
        engine::Log::Error(
            "resourcesPrizesConfig is null or prizes is null. Check ResourcesPrizesConfig scriptable object");
        return;
    }
    // A spin still running (the menu was left and opened again) keeps its sectors.
    if (Spin* spin = _spin.Get(); spin && !spin->IsRun()) spin->Init(prizes->Prizes);
}

void SpinMenu::ClickBackButton() {
    if (Spin* spin = _spin.Get(); spin && spin->IsRun()) return;  // the controls are locked meanwhile
    MenusService::Show("MainMenu");
}

void SpinMenu::OnDestroy() {
    if (Spin* spin = _spin.Get()) {
        spin->OnStart.RemoveOwner(this);
        spin->OnEnd.RemoveOwner(this);
    }
    BaseMenu::OnDestroy();
}

// ---- ButtonSpin ----

void ButtonSpin::SetParts(engine::GameObject* freeText, engine::GameObject* rewardBg, engine::Text* countText,
                          Spin* spin) {
    _freeText = freeText;
    _rewardBg = rewardBg;
    _countText = countText;
    _spin = spin;
}

void ButtonSpin::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_adsService);
}

void ButtonSpin::Start() {
    // Creating the controller runs its Init, which fires OnRefresh before this button listens.
    // That is why RefreshView is called directly at the end.
    SpinController& controller = SpinController::Instance();
    InjectService::BindFields(this);
    if (auto* button = GetComponent<engine::Button>()) {
        _btn = button;
        button->OnClick().Add([this] { OnClick(); }, this);
    } else {
        engine::Log::Error("ButtonSpin: no Button on " + GetName());
    }
    controller.OnRefresh.Add([this] { RefreshView(); }, this);
    RefreshView();
}

void ButtonSpin::OnDestroy() {
    if (engine::Button* b = _btn.Get()) b->OnClick().RemoveOwner(this);
    SpinController::Instance().OnRefresh.RemoveOwner(this);
}

void ButtonSpin::RefreshView() {
    const int count = SpinController::Instance().CountAvailableSpins();
    // The free label shows only at the full count, 5 of 5; from 4 of 5 down the reward look takes
    // its place.
    const bool free = count == SpinController::MAX_COUNT_SPINS;
    if (engine::GameObject* go = _freeText.Get()) go->SetActive(free);
    if (engine::GameObject* go = _rewardBg.Get()) go->SetActive(!free);
    // "Spins left: 3/5" in the current language.
    TextLocalization::Show(_countText.Get(), "strSpinsLeftX",
                           std::to_string(count) + "/" + std::to_string(SpinController::MAX_COUNT_SPINS));
}

void ButtonSpin::OnClick() {
    SpinController& controller = SpinController::Instance();
    if (controller.IsFreeSpin()) {
        SpinRun();
        return;
    }
    // Asked before the count, so with no ad ready the player sees that message even when no spins
    // are left.
    if (!_adsService || !_adsService->IsRewardAvailable()) {
        TextMessageMenu::ShowWithText(TextMessageMenu::AdsNotReady);
        return;
    }
    if (controller.CountAvailableSpins() <= 0) {
        TextMessageMenu::ShowWithText("strNoSpins");
        return;
    }
    // The callback may come after the button is gone, so it holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<ButtonSpin> self(this);
    _adsService->ShowReward(
        [self] {
            if (ButtonSpin* b = self.Get()) b->SpinRun();
        },
        nullptr);
}

void ButtonSpin::SpinRun() {
    Spin* spin = _spin.Get();
    if (!spin) {
        // With no wheel there is no stop to store the spin later, so it is spent and saved at
        // once.
        SpinController::Instance().DecreaseCountAvailableSpins();
        return;
    }
    // The wheel may have been started while an ad was showing; returning here spends no second
    // spin.
    if (spin->IsRun()) return;
    spin->Run();
    // Stored when the wheel stops, together with the prize.
    SpinController::Instance().SpendSpin();
}

}  // namespace tavik::menus::type1
