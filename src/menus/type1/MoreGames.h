#pragma once
// The studio's other games: their list (MoreGamesConfig, "config/MoreGamesConfig.json"), a button
// showing one game's icon that opens the list, the list menu and an endlessly scrolling strip.
//
//   MoreGamesConfig::GetAvailableGames(withComingSoon)   published games (and announced ones when
//       asked), never the running game itself (same bundle identifier as the application)
//   MoreGamesConfig::GetRandomGame()                     a published game picked with probability
//       Weight / total weight; the first one when every weight is 0; none for an empty list
//   MoreGameCell                                         a tap opens the game's store page, or the
//       "Coming soon" message for an announced game
//   HouseAds()                                           the published games as the simulated
//       network's house advertisements (engine::AdContent): icon, name, the game's line in the
//       player's language ("Line", a text key; "strHouseAdLine" when it has none), its store page
//   MoreGamesScroll                                      moves its row left at `speed` units per
//       second; a cell that has left the view on the left moves behind the last one. The games
//       are repeated until the row is a cell wider than the strip, so the strip is always full
//
// Store pages open through engine::Application::OpenURL (never a shell); a bundle identifier that
// is not a plain reverse-domain name gives no link. The file is read once (MoreGamesConfig::Shared);
// a list the application data carries (AppData custom configurations) is used first.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/persistence/ConfigAsset.h"
#include "core/services/InjectField.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "menus/BaseMenu.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace tavik {
class AppService;
}

namespace engine {
struct HouseAd;
}

namespace tavik::menus::type1 {

struct MoreGameConfig {
    std::string Name;
    std::string BundleIdentifier;
    std::string AppIdInAppStore;
    std::string Icon;  // picture path below the assets folder
    std::string Line;  // text key of a line about the game (optional)
    bool Available = false;
    bool ComingSoon = false;
    int32_t Weight = 0;

    // The store pages; empty when the identifier is not safe to put into a link.
    std::string LinkGooglePlay() const;
    std::string LinkAppStore() const;
    // Opens LinkGooglePlay in the store or the browser.
    void GoToStore() const;
};

class MoreGamesConfig : public ConfigAsset {
public:
    static constexpr std::string_view ResourcePath = "config/MoreGamesConfig.json";
    static constexpr size_t MaxGames = 256;

    std::vector<MoreGameConfig> Games;

    std::vector<MoreGameConfig> GetAvailableGames(bool withComingSoon) const;
    std::optional<MoreGameConfig> GetCurrentGame() const;
    std::optional<MoreGameConfig> GetRandomGame() const;

    // The list from JSON text {"Games": [ {"Name": ..., "BundleIdentifier": ..., "AppIdInAppStore": ...,
    // "Icon": ..., "Available": bool, "ComingSoon": bool, "Weight": int}, ... ]}; an entry of the
    // wrong form is skipped with a log line, a text that is not such an object gives an empty list.
    static MoreGamesConfig Parse(std::string_view text, std::string_view source);
    // The application data's list, else the shipped file (read once).
    static std::shared_ptr<const MoreGamesConfig> Find(const AppService* app);
    static std::shared_ptr<const MoreGamesConfig> Shared();
    static void SetShared(std::shared_ptr<const MoreGamesConfig> config);
};

class MoreGameCell final : public engine::Component {
public:
    // `storeGO` (optional) is shown exactly when the game is not "coming soon" (an "open in the
    // store" line).
    void SetParts(engine::Image* iconImage, engine::Text* titleText, engine::GameObject* comingSoonGO,
                  engine::GameObject* storeGO = nullptr);
    void Init(const MoreGameConfig& config);
    void RefreshView();
    void OnClick();
    const std::optional<MoreGameConfig>& Config() const { return _config; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::GameObject> _comingSoonGO;
    engine::Ref<engine::GameObject> _storeGO;
    std::optional<MoreGameConfig> _config;
    engine::Ref<engine::Button> _button;
};

class MoreGamesButton final : public engine::Component, public IInjectable {
public:
    void SetIconImage(engine::Image* image) { _iconImage = image; }
    void RefreshView();
    void OnClick();
    const std::optional<MoreGameConfig>& Config() const { return _config; }

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> _iconImage;
    AppService* _appService = nullptr;
    std::optional<MoreGameConfig> _config;
    engine::Ref<engine::Button> _button;
};

class MoreGamesMenu final : public BaseMenu {
public:
    // `cellTemplate` builds a MoreGameCell; cells are created in the scroll list's content.
    void SetParts(engine::Prefab cellTemplate, engine::ScrollRect* scrollRect);
    void RefreshView();
    void Clear();
    void OnClickClose();
    void ClickBackButton() override;
    const std::vector<engine::Ref<MoreGameCell>>& Cells() const { return _cells; }

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;

private:
    engine::Prefab _gameCellTemplate;
    engine::Ref<engine::ScrollRect> _scrollRect;
    AppService* _appService = nullptr;
    std::vector<MoreGameConfig> _gamesData;
    std::vector<engine::Ref<MoreGameCell>> _cells;
};

class MoreGamesScroll final : public engine::Component, public IInjectable {
public:
    void SetParts(engine::RectTransform* parentCells, engine::Prefab cellTemplate);
    float _speed = 10.f;
    float _space = 10.f;

    void CheckCells();
    // Cells in screen order, left to right.
    const std::vector<engine::Ref<engine::RectTransform>>& Cells() const { return _cells; }

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> _parentCells;
    engine::Prefab _cellTemplate;
    AppService* _appService = nullptr;
    std::vector<engine::Ref<engine::RectTransform>> _cells;
};

// See the header comment. Looked up at every call: the language may have changed.
std::vector<engine::HouseAd> HouseAds();

}  // namespace tavik::menus::type1
