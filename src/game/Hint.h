#pragma once
// Hints: the authored description of one kind of hint (HintSO) and the object that does its work
// in a round (Hint). A round that offers hints supplies Hint subclasses whose ClassName matches the
// LogicClass of their HintSO (the puzzle's are in mirrun/round/MirrunHints.h).
//
// Two kinds of hint:
//   immediate  Run does the work at once (the button's click runs it).
//   targeted   NeedsTarget() is true: the work needs a place the player picks. The button's click
//              selects the hint (Game::SetCurrentHint); the round's next tap on a place runs
//              RunAt there (Game::UseCurrentHintAt). Run refuses.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/persistence/UserData.h"
#include "engine/base/Math.h"
#include "game/GameTypes.h"

namespace engine {
class RectTransform;
}

namespace tavik {

class Game;
class ResourcesService;

// Authored record describing one kind of hint. Read-only at run time except for the injected
// service pointer.
struct HintSO {
    std::string ResourceId;      // resource counting the hints of this kind the player owns
    std::string Icon;            // picture path below the assets folder
    int32_t Price = 0;           // in coins
    int32_t CountInOneGame = 0;  // uses allowed in one round
    std::string LogicClass;      // ClassName() of the Hint that does the work
    HintPriceType PriceType = HintPriceType::Coins;
    std::optional<ResourcePrizeConfig> resourcePrizeConfig;  // what buying grants

    // Not owned. Set by SetResourcesService or, when null, filled by injection in TryBuy.
    ResourcesService* _resourcesService = nullptr;
    void SetResourcesService(ResourcesService* service) { _resourcesService = service; }

    // Buys the hint with coins: false (nothing changes) without a resources service, with fewer
    // coins than Price, or without a prize. Otherwise grants the prize (each amount flies from
    // `from`), then takes Price from "coin", and gives true.
    bool TryBuy(engine::RectTransform* from);
};

class Hint {
public:
    virtual ~Hint() = default;

    // The short class name a HintSO's LogicClass names (no namespace).
    virtual std::string_view ClassName() const = 0;
    // Does the hint's work in the round; true when it was used.
    virtual bool Run(Game& game) = 0;
    virtual bool CanUse(Game& /*game*/) { return true; }
    virtual void Destroy() {}
    // A targeted hint: true; see above.
    virtual bool NeedsTarget() const { return false; }
    // Does a targeted hint's work at `place` (a board position of the round); true when it acted.
    // False, and nothing changes, when it cannot act there.
    virtual bool RunAt(Game& /*game*/, engine::Vec2Int /*place*/) { return false; }

    // The authored record (shared with the game configuration); may be null.
    const std::shared_ptr<HintSO>& HintSo() const { return _hintSo; }
    Hint& SetConfig(std::shared_ptr<HintSO> hintSo) {
        _hintSo = std::move(hintSo);
        return *this;
    }

private:
    std::shared_ptr<HintSO> _hintSo;
};

}  // namespace tavik
