#pragma once
// The prize wheel: a daily spin counter, the wheel with its sectors, its menu and its spin button.
//
// SpinController (one per process, created on first use of Instance): up to MAX_COUNT_SPINS spins
// per calendar day. The first access subtracts the stored reset day's midnight (preference
// "SpinDateKey", "dd.MM.yyyy") from the local date and time as the clock shows them (so a 23- or
// 25-hour day of a daylight-saving change is one day like any other): a whole-day difference other
// than 0 (a later day, or a stored day at least one whole day ahead after the clock was set back)
// refills the counter to 5 and stores today; otherwise the counter is the resource "spin". A
// missing or unreadable day counts as a past day. The counter is stored as resource "spin" after
// every change; the spin of the button is stored when the wheel stops, in the same save as its
// prize, so a process killed mid-spin has neither spent the spin nor won the prize.
//
// Spin (the wheel): Init builds one Pie per prize from the sector template inside the turning
// part; a rebuild (every show of the menu) replaces the sectors of the earlier build. Run turns
// the wheel frame by frame: it speeds up by 3 degrees/frame per second up to a random top speed of
// 4..6 degrees per frame for a random 2.5..3.5 s, slows down by 2 per second until it stops, then
// eases in 0.2 s to the middle of the sector it stopped in. The winner is the first sector in
// prize order whose world rotation lies in [180, 180 + sector angle] (both bounds inclusive): the
// sector under the pointer at the top of the wheel. Its prize goes to the reward pop-up, which
// grants and shows it. OnStart and OnEnd bracket every spin.
//
// SpinMenu: builds the wheel from the game configuration's ResourcesPrizesConfig each time it
// starts to show, and locks its controls (its CanvasGroup) while the wheel turns.
// ButtonSpin: the first spin of the day is free; later ones need a completed rewarded
// advertisement ("strNoAds" when none is ready, asked before "strNoSpins" when none is left).
// Main thread only.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/persistence/UserData.h"
#include "core/services/InjectField.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "menus/BaseMenu.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace tavik {
class AdsService;
class AppService;
class ResourcesService;
}  // namespace tavik

namespace tavik::menus::type1 {

class SpinController {
public:
    static constexpr std::string_view SPIN_DATE_KEY = "SpinDateKey";
    static constexpr std::string_view SHORT_DATE_FORMAT = "dd.MM.yyyy";
    static constexpr int MAX_COUNT_SPINS = 5;
    static constexpr std::string_view SpinResource = "spin";

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The single instance; the first access runs the daily reset.
    static SpinController& Instance();
    // Drops the instance, so the next Instance() starts afresh (tests, a new day in tools).
    static void ResetInstance();
    // The clock the daily reset reads (empty: the system clock). For tests.
    static void SetClock(Clock clock);

    int CountAvailableSpins() const { return _countAvailableSpins; }
    bool IsFreeSpin() const { return _countAvailableSpins == MAX_COUNT_SPINS; }
    // One spin fewer (never below 0), stored as resource "spin", then OnRefresh.
    void DecreaseCountAvailableSpins();
    // One spin fewer (never below 0) for a spin that has started, then OnRefresh; the count reaches
    // resource "spin" only through StoreSpentSpins, when the wheel stops.
    void SpendSpin();
    // Puts the count lowered by SpendSpin into resource "spin", saved when `needSave`. False when
    // no spin was waiting to be stored.
    bool StoreSpentSpins(bool needSave);
    // The instance if one exists (none before the first Instance()).
    static SpinController* Existing();

    engine::Event<> OnRefresh;

    // "dd.MM.yyyy" of a local calendar date, and its exact reading (midnight); none for anything
    // else (wrong length, separators, digits, or a day that does not exist).
    static std::string FormatDate(const std::tm& date);
    static std::optional<std::tm> ParseDate(std::string_view text);

private:
    SpinController() = default;
    void Init();

    int _countAvailableSpins = MAX_COUNT_SPINS;
    bool _hasUnstoredSpend = false;
};

// One sector of the wheel.
class Pie final : public engine::Component, public IInjectable {
public:
    struct Parts {
        engine::RectTransform* line2 = nullptr;    // separator on the sector's second edge
        engine::RectTransform* prizeRt = nullptr;  // holder of icon and amount, turned to the middle
        engine::Image* iconImage = nullptr;
        engine::Text* countText = nullptr;
    };
    void SetParts(Parts parts);

    // Sets the sector up for prize `index` of `count`, coloured `color`.
    void Init(const ResourcePrizeConfig& data, int index, int count, engine::Color color);
    // Whether the sector lies under the pointer (world rotation in [180, 180 + angle step]).
    bool ThisIsWin() const;
    bool IsWin() const { return ThisIsWin(); }
    float AngleStep() const { return _angleStep; }

    ResourceData Data;

protected:
    void DeclareInjectFields(InjectTable& table) override;

private:
    engine::Ref<engine::RectTransform> _line2;
    engine::Ref<engine::RectTransform> _prizeRt;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _countText;
    ResourcesService* _resourcesService = nullptr;
    float _angleStep = 360.f;
};

// Normalises degrees into [0, 360).
float WrapDegrees(float degrees);

class Spin final : public engine::Component {
public:
    // `pieTemplate` builds one sector (a Pie on its root); `bgRt` is the turning part, which the
    // sectors are created in.
    void SetParts(engine::Prefab pieTemplate, engine::RectTransform* bgRt, std::vector<engine::Color> colors);

    // Builds the sectors for the prizes (replacing those of an earlier call).
    void Init(const std::vector<ResourcePrizeConfig>& prizes);
    // Starts a spin (ignored while one runs).
    void Run();
    // The same with a chosen top speed (degrees per frame) and acceleration time (seconds).
    void Run(float topSpeed, float accelerationSeconds);

    bool IsRun() const { return _isRun; }
    const std::vector<engine::Ref<Pie>>& Pies() const { return _pies; }
    engine::RectTransform* BgRt() const { return _bgRt.Get(); }
    // The middle of the sector interval the angle lies in: (floor(a / step) + 0.5) * step.
    static float SnapTarget(float angle, float step);
    // The first sector under the pointer, or null.
    Pie* Winner() const;

    engine::Event<> OnStart;
    engine::Event<> OnEnd;

protected:
    // A spin cut short (the wheel's menu hidden by another one, say) ends at once: the wheel snaps
    // and the prize is given, so the spent spin is never lost and the controls never stay locked.
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Rotate(float topSpeed, float accelerationSeconds);
    void RotateEnd();
    // Hands the winner's prize to the reward pop-up; false when no sector won.
    bool ShowPrize();
    void SetAngle(float degrees);

    engine::Prefab _pieTemplate;
    engine::Ref<engine::RectTransform> _bgRt;
    std::vector<engine::Color> _colors;
    std::vector<engine::Ref<Pie>> _pies;
    std::vector<ResourcePrizeConfig> _prizes;
    bool _isRun = false;
};

class SpinMenu final : public BaseMenu {
public:
    void SetParts(engine::CanvasGroup* controls, Spin* spin);
    Spin* GetSpin() const { return _spin.Get(); }
    // The close button's action: back to the main menu.
    void ClickBackButton() override;

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void ShowStart() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<Spin> _spin;
    AppService* _appService = nullptr;
    bool _subscribed = false;
};

class ButtonSpin final : public engine::Component, public IInjectable {
public:
    void SetParts(engine::GameObject* freeText, engine::GameObject* rewardBg, engine::Text* countText,
                  Spin* spin);

    void OnClick();
    void RefreshView();
    void SpinRun();

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _freeText;
    engine::Ref<engine::GameObject> _rewardBg;
    engine::Ref<engine::Text> _countText;
    engine::Ref<Spin> _spin;
    AdsService* _adsService = nullptr;
    engine::Ref<engine::Button> _btn;
};

}  // namespace tavik::menus::type1
