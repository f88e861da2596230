/*
 * Turns a JSON list of games into store links, house advertisements and the cells of a menu and a
 * scrolling strip. Parse builds the list, Shared keeps one copy for the whole process, and Find
 * prefers a list carried by the application data. The button, the menu and the strip bind their
 * injected AppService in Start and then call Find, while HouseAds reads Shared directly. Each of
 * them copies the game records it needs, so a list installed later does not change cells already
 * built. A tap on a cell ends in GoToStore or in a message, depending on the record's ComingSoon
 * flag.
 */
#include "menus/type1/MoreGames.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/config/AppData.h"
#include "core/config/ConfigLoaderJson.h"
#include "core/localization/LocalizationService.h"
#include "core/services/AppService.h"
#include "core/services/InjectService.h"
#include "engine/ads/AdContent.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/storage/TextResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/MenusService.h"
#include "menus/type1/EndMenus.h"
#include "menus/type1/MenuTexts.h"

namespace tavik::menus::type1 {

namespace {

// Letters, digits, '.', '_' and '-' only: such an identifier cannot change what a link points at.
bool IsPlainIdentifier(std::string_view id) {
    // Accepts 1 to 200 characters. The explicit ranges below keep the check independent of the
    // locale, and a character such as '&', '/' or '%' rejects the whole identifier instead of
    // being escaped.
    if (id.empty() || id.size() > 200) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

// One to 20 ASCII digits; the number stays text, so leading zeros survive and nothing can
// overflow.
bool IsDigits(std::string_view id) {
    return !id.empty() && id.size() <= 20 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns a reference, so Shared and SetShared work on the same pointer. The function-local static
// is created on first use, which makes a call during static initialization of other code work too.
std::shared_ptr<const MoreGamesConfig>& SharedSlot() {
    static std::shared_ptr<const MoreGamesConfig> slot;
    return slot;
}

}  // namespace

std::string MoreGameConfig::LinkGooglePlay() const {
    if (!IsPlainIdentifier(BundleIdentifier)) return {};
    return "https://play.google.com/store/apps/details?id=" + BundleIdentifier;
}

std::string MoreGameConfig::LinkAppStore() const {
    if (!IsDigits(AppIdInAppStore)) return {};
    return "https://apps.apple.com/ru/app/id" + AppIdInAppStore;
}

void MoreGameConfig::GoToStore() const {
    std::string link = LinkGooglePlay();
    // An empty link is how LinkGooglePlay reports a rejected identifier, so OpenURL is not called
    // with an empty string.
    if (link.empty()) {
        engine::Log::Error("MoreGameConfig.GoToStore: no store link for '" + Name + "'");
        return;
    }
    engine::Application::OpenURL(link);
}

std::vector<engine::HouseAd> HouseAds() {
    std::vector<engine::HouseAd> ads;
    std::shared_ptr<const MoreGamesConfig> config = MoreGamesConfig::Shared();
    if (!config) return ads;
    auto* localization = InjectService::Get<LocalizationService>();
    // Called with false, so a game that is merely announced yields no advertisement; one with both
    // Available and ComingSoon set still does.
    for (const MoreGameConfig& game : config->GetAvailableGames(false)) {
        const std::string link = game.LinkGooglePlay();
        if (link.empty()) continue;  // an advertisement that leads nowhere is not shown
        const std::string key = game.Line.empty() ? "strHouseAdLine" : game.Line;
        // Until the localization service exists and is initialized, the label carries the raw key.
        // After that it holds the translated text together with the font that fits the current
        // language.
        engine::AdLabel line{key, {}};
        if (localization && localization->IsInit())
            line = {localization->GetStrById(key), localization->CurrentFont()};
        ads.push_back(
            engine::HouseAd{.icon = game.Icon, .name = game.Name, .line = std::move(line), .link = link});
    }
    return ads;
}

std::vector<MoreGameConfig> MoreGamesConfig::GetAvailableGames(bool withComingSoon) const {
    std::vector<MoreGameConfig> out;
    const std::string& self = engine::Application::Identifier();
    // Keeps the list's order and copies the records. With Available false and ComingSoon true a
    // game passes only if withComingSoon is true; the running game is dropped whatever its flags.
    for (const MoreGameConfig& g : Games)
        if ((g.Available || (withComingSoon && g.ComingSoon)) && g.BundleIdentifier != self) out.push_back(g);
    return out;
}

std::optional<MoreGameConfig> MoreGamesConfig::GetCurrentGame() const {
    // Ignores Available and ComingSoon. If two entries share the bundle identifier, the first one
    // wins.
    const std::string& self = engine::Application::Identifier();
    for (const MoreGameConfig& g : Games)
        if (g.BundleIdentifier == self) return g;
    return std::nullopt;
}

std::optional<MoreGameConfig> MoreGamesConfig::GetRandomGame() const {
    std::vector<MoreGameConfig> games = GetAvailableGames(false);
    int64_t total = 0;
    for (const MoreGameConfig& g : games) total += std::max<int32_t>(0, g.Weight);
    // With no positive weight there is nothing to draw from, so the draw is skipped. This also
    // covers the empty list, which must be tested before front() is called.
    if (total <= 0) {
        if (games.empty()) return std::nullopt;
        return games.front();
    }
    // The weights are summed in 64 bits because several large ones can exceed 32 bits; the clamp
    // keeps the cast for Range from overflowing.
    const int32_t r =
        engine::Random::Shared().Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    int64_t sum = 0;
    // Walks the running sum until it passes r. With weights 1, 0 and 3 the total is 4: r = 0 picks
    // the first game, and r = 1, 2 or 3 picks the third. The second is never picked, because
    // adding 0 cannot lift the sum to r + 1.
    for (const MoreGameConfig& g : games) {
        sum += std::max<int32_t>(0, g.Weight);
        if (sum >= static_cast<int64_t>(r) + 1) return g;
    }
    // Fallback that gives every path a result; a draw below the total has already returned inside
    // the loop.
    return games.back();
}

namespace {

// One entry of the list, mapped member by member; a member of the wrong kind (or a negative
// weight) throws, and the entry is skipped.
void ReadGame(const nlohmann::ordered_json& j, MoreGameConfig& game) {
    using configjson::ReadMember;
    ReadMember(j, "Name", game.Name);
    ReadMember(j, "BundleIdentifier", game.BundleIdentifier);
    ReadMember(j, "AppIdInAppStore", game.AppIdInAppStore);
    ReadMember(j, "Icon", game.Icon);
    ReadMember(j, "Line", game.Line);
    ReadMember(j, "Available", game.Available);
    ReadMember(j, "ComingSoon", game.ComingSoon);
    ReadMember(j, "Weight", game.Weight);
    // Throws a JSON exception type so that the catch in Parse handles a negative weight just like
    // a member of the wrong kind.
    if (game.Weight < 0)
        throw nlohmann::ordered_json::out_of_range::create(406, "Weight must not be negative", &j);
}

}  // namespace

MoreGamesConfig MoreGamesConfig::Parse(std::string_view text, std::string_view source) {
    MoreGamesConfig config;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the check below handles together with a wrong root or a missing "Games".
    const auto root = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    auto games = root.is_object() ? root.find("Games") : root.end();
    if (root.is_discarded() || !root.is_object() || games == root.end() || !games->is_array()) {
        engine::Log::Error(engine::Format("MoreGamesConfig: {0}: not {\"Games\": [...]}; no games", source));
        return config;
    }
    for (const auto& g : *games) {
        // Counts accepted games, so skipped entries do not use up the limit.
        if (config.Games.size() >= MaxGames) {
            engine::Log::Error(engine::Format(
                "MoreGamesConfig: {0}: more than {1} games; the rest are ignored", source, MaxGames));
            break;
        }
        MoreGameConfig game;
        // The try block surrounds a single entry, so one bad record does not cost the rest of the
        // list. A half-filled game is discarded, since push_back happens only after ReadGame
        // succeeds.
        try {
            ReadGame(g, game);
        } catch (const nlohmann::ordered_json::exception&) {
            engine::Log::Error(engine::Format("MoreGamesConfig: {0}: entry {1} is not a game record; skipped",
                                              source, config.Games.size()));
            continue;
        }
        config.Games.push_back(std::move(game));
    }
    return config;
}

// Never returns null: a missing file is stored as an empty list. That result is cached as well, so
// the file is not looked for again unless SetShared clears the slot with a null pointer.
std::shared_ptr<const MoreGamesConfig> MoreGamesConfig::Shared() {
    std::shared_ptr<const MoreGamesConfig>& slot = SharedSlot();
    if (!slot) {
        std::optional<std::string> text = engine::TextResources::Load(ResourcePath);
        if (!text)
            engine::Log::Error(engine::Format("MoreGamesConfig: {0} is missing; no games", ResourcePath));
        slot = std::make_shared<const MoreGamesConfig>(text ? Parse(*text, ResourcePath) : MoreGamesConfig{});
    }
    return slot;
}

void MoreGamesConfig::SetShared(std::shared_ptr<const MoreGamesConfig> config) {
    SharedSlot() = std::move(config);
}

// Never returns null, which is why the callers use the result without a check.
std::shared_ptr<const MoreGamesConfig> MoreGamesConfig::Find(const AppService* app) {
    if (app && app->GetAppData()) {
        for (const auto& c : app->GetAppData()->CustomConfigs) {
            if (!c) continue;
            const auto& object = *c;
            // Compares the exact dynamic type, so a class derived from MoreGamesConfig would not
            // match. The match is what makes the static cast below valid.
            if (typeid(object) == typeid(MoreGamesConfig))
                return std::static_pointer_cast<const MoreGamesConfig>(c);
        }
    }
    return Shared();
}

// ---- MoreGameCell ----

void MoreGameCell::SetParts(engine::Image* iconImage, engine::Text* titleText,
                            engine::GameObject* comingSoonGO, engine::GameObject* storeGO) {
    _iconImage = iconImage;
    _titleText = titleText;
    _comingSoonGO = comingSoonGO;
    _storeGO = storeGO;
}

void MoreGameCell::Init(const MoreGameConfig& config) {
    _config = config;
    RefreshView();
}

// Does nothing before Init has supplied a game. Each part is optional and is skipped when it is
// unset or already destroyed.
void MoreGameCell::RefreshView() {
    if (!_config) return;
    if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(_config->Icon);
    if (engine::Text* t = _titleText.Get()) t->SetText(_config->Name);
    if (engine::GameObject* go = _comingSoonGO.Get()) go->SetActive(_config->ComingSoon);
    if (engine::GameObject* go = _storeGO.Get()) go->SetActive(!_config->ComingSoon);
}

void MoreGameCell::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        _button = button;
        // Registered with this cell as owner, because the lambda captures this; OnDestroy removes
        // it by the same owner so the button cannot call a destroyed cell.
        button->OnClick().Add([this] { OnClick(); }, this);
    }
}

void MoreGameCell::OnDestroy() {
    if (engine::Button* b = _button.Get()) b->OnClick().RemoveOwner(this);
}

void MoreGameCell::OnClick() {
    if (!_config) return;
    // ComingSoon is tested first, so a game that is also marked Available shows the message and
    // does not open the store.
    if (_config->ComingSoon)
        TextMessageMenu::ShowWithText("Coming soon");
    else
        _config->GoToStore();
}

// ---- MoreGamesButton ----

void MoreGamesButton::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_appService);
}

void MoreGamesButton::Start() {
    // Must run before Find, which reads the _appService pointer that the binding fills in.
    InjectService::BindFields(this);
    std::shared_ptr<const MoreGamesConfig> config = MoreGamesConfig::Find(_appService);
    if (!config->Games.empty()) {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(config->Games.size(), INT32_MAX));
        // Every entry of the full list is equally likely here; Weight plays no part. For an empty
        // list _config stays unset, RefreshView logs that, and a click still opens the menu.
        _config = config->Games[static_cast<size_t>(engine::Random::Shared().Range(0, n))];
    }
    if (auto* button = GetComponent<engine::Button>()) {
        _button = button;
        button->OnClick().Add([this] { OnClick(); }, this);
    }
    RefreshView();
}

void MoreGamesButton::OnDestroy() {
    if (engine::Button* b = _button.Get()) b->OnClick().RemoveOwner(this);
}

void MoreGamesButton::RefreshView() {
    if (!_config) {
        engine::Log::Error("MoreGamesButton.RefreshView: Data is null");
        return;
    }
    if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(_config->Icon);
}

void MoreGamesButton::OnClick() { MenusService::Show("MoreGamesMenu"); }

// ---- MoreGamesMenu ----

void MoreGamesMenu::SetParts(engine::Prefab cellTemplate, engine::ScrollRect* scrollRect) {
    _gameCellTemplate = std::move(cellTemplate);
    _scrollRect = scrollRect;
}

void MoreGamesMenu::DeclareInjectFields(InjectTable& table) {
    BaseMenu::DeclareInjectFields(table);
    table.Add(&_appService);
}

void MoreGamesMenu::Start() {
    BaseMenu::Start();
    InjectService::BindFields(this);
    // A snapshot including announced games. RefreshView rebuilds from this copy and does not
    // consult the configuration again.
    _gamesData = MoreGamesConfig::Find(_appService)->GetAvailableGames(true);
    RefreshView();
}

void MoreGamesMenu::Clear() {
    // A cell destroyed elsewhere yields null from its reference and is passed over.
    for (const auto& c : _cells)
        if (MoreGameCell* cell = c.Get()) engine::GameObject::Destroy(cell->GetGameObject());
    _cells.clear();
}

void MoreGamesMenu::RefreshView() {
    // Removing the old cells first keeps a repeated call from showing every game twice.
    Clear();
    engine::ScrollRect* scroll = _scrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->GetContent() : nullptr;
    if (!content || !_gameCellTemplate.IsValid()) {
        engine::Log::Error("MoreGamesMenu.RefreshView: no list or cell template");
        return;
    }
    for (const MoreGameConfig& game : _gamesData) {
        MoreGameCell* cell = _gameCellTemplate.InstantiateAs<MoreGameCell>(content->GetGameObject());
        if (!cell) return;
        cell->Init(game);
        _cells.emplace_back(cell);
    }
}

void MoreGamesMenu::OnClickClose() { MenusService::Show("MainMenu"); }

void MoreGamesMenu::ClickBackButton() { OnClickClose(); }

// ---- MoreGamesScroll ----

void MoreGamesScroll::SetParts(engine::RectTransform* parentCells, engine::Prefab cellTemplate) {
    _parentCells = parentCells;
    _cellTemplate = std::move(cellTemplate);
}

void MoreGamesScroll::DeclareInjectFields(InjectTable& table) {
    IInjectable::DeclareInjectFields(table);
    table.Add(&_appService);
}

void MoreGamesScroll::Start() {
    InjectService::BindFields(this);
    engine::RectTransform* row = _parentCells.Get();
    if (!row || !_cellTemplate.IsValid()) return;
    const std::vector<MoreGameConfig> games = MoreGamesConfig::Find(_appService)->GetAvailableGames(true);
    // The strip's width (the row's parent) plus one cell: a cell always stands ready at the right.
    const float fill = GetTransform()->GetRect().w;
    constexpr int kMaxRounds = 16;
    // x is where the next cell's left edge goes; it starts one gap in from the row's origin.
    float x = _space;
    float widest = 0.f;
    // Whole rounds of the list are laid out until the row is long enough. With a strip of 300, two
    // games 100 wide and gaps of 10, x is 230 after the first round, below 300 + 100, and 450
    // after the second, so four cells are made. The first round always runs because widest is
    // still 0, and kMaxRounds bounds the number of cells when they are very narrow.
    for (int round = 0; round < kMaxRounds && (round == 0 || x < fill + widest); ++round) {
        for (const MoreGameConfig& game : games) {
            MoreGameCell* cell = _cellTemplate.InstantiateAs<MoreGameCell>(row->GetGameObject());
            if (!cell) return;
            engine::RectTransform* t = cell->GetTransform();
            t->SetAnchoredPosition({x, 0.f});
            cell->Init(game);
            x += t->Size().x + _space;
            widest = std::max(widest, t->Size().x);
            _cells.emplace_back(t);
        }
        // Stops after one round when there are no games or the cells have no width, since further
        // rounds could not fill the strip.
        if (widest <= 0.f) break;
    }
}

void MoreGamesScroll::Update() {
    engine::RectTransform* row = _parentCells.Get();
    if (!row) return;
    // Scaling by the frame time keeps the speed independent of the frame rate. Only the row moves;
    // the cells keep their positions inside it until CheckCells relocates one.
    row->SetAnchoredPosition(row->AnchoredPosition() - engine::Vec2{_speed * engine::Time::DeltaTime(), 0.f});
    CheckCells();
}

void MoreGamesScroll::CheckCells() {
    // Dropping dead references first guarantees that front() and back() below give usable
    // pointers.
    std::erase_if(_cells, [](const engine::Ref<engine::RectTransform>& c) { return !c.Get(); });
    engine::RectTransform* row = _parentCells.Get();
    if (_cells.empty() || !row) return;
    engine::RectTransform* first = _cells.front().Get();
    engine::RectTransform* last = _cells.back().Get();
    // The first cell's right edge measured outside the row. A cell at 10 with width 100 gives -1
    // once the row stands at -111, and only then is it moved. At most one cell moves per call.
    const float rightEdge = first->AnchoredPosition().x + first->Size().x + row->AnchoredPosition().x;
    if (rightEdge >= 0.f) return;
    first->SetAnchoredPosition(
        {last->AnchoredPosition().x + last->Size().x + _space, first->AnchoredPosition().y});
    // Copied before the erase, which would invalidate a reference to the front element. Rotating
    // the vector keeps it in screen order, which the next call relies on to find the first and
    // last cells.
    engine::Ref<engine::RectTransform> moved = _cells.front();
    _cells.erase(_cells.begin());
    _cells.push_back(moved);
}

}  // namespace tavik::menus::type1
