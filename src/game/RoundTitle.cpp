/*
 * Writes the heading of a round from the game view's parameters and hides it for an Infinity
 * round. Start either fills the texts at once or waits for the view's init event, and both paths
 * end in Apply. Apply picks the text by order type and looks up a difficulty title for a Levels
 * round only.
 */
#include "game/RoundTitle.h"

#include <any>

#include "core/localization/TextLocalization.h"
#include "core/services/AppService.h"
#include "core/services/InjectService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameConfig.h"
#include "game/GameView.h"

namespace tavik {

namespace {

// The title key of the difficulty the round was started with, or "".
std::string DifficultyTitle(const GameParams& params) {
    if (!params.CustomData) return {};
    const int* number = TryGetData<int>(*params.CustomData, "difficult");
    // Every failed lookup here ends in an empty key, which Apply takes as "no difficulty to show".
    if (!number) return {};
    auto* app = InjectService::Get<AppService>();
    const GameConfig* config = app ? app->GetGameConfig() : nullptr;
    const auto* difficults = config ? config->GetCustomConfig<DifficultsConfig>() : nullptr;
    if (!difficults) return {};
    for (const DifficultConfig& d : difficults->Difficults)
        if (d.Number == *number) return d.Title;
    return {};
}

}  // namespace

void RoundTitle::SetParts(engine::Text* level, engine::Text* difficulty, engine::GameObject* shown) {
    _level = level;
    _difficulty = difficulty;
    _shown = shown;
}

void RoundTitle::Start() {
    GameView* view = engine::GameObject::FindFirstObjectOfType<GameView>(true);
    if (!view) return;
    // A view that is already built gets no subscription, since the title can be filled right away.
    if (view->IsInitComplete()) {
        Apply(*view);
        return;
    }
    engine::Ref<GameView> viewRef(view);
    // The handler resolves the view again when it runs, so a destroyed view is skipped. It
    // captures this as a raw pointer, which is why OnDestroy disconnects it.
    _viewInit = view->OnInitComplete.Connect([this, viewRef] {
        if (GameView* v = viewRef.Get()) Apply(*v);
    });
}

void RoundTitle::OnDestroy() { _viewInit.Disconnect(); }

void RoundTitle::Apply(const GameView& view) {
    const GameParams params = view.GetGameParams();
    engine::GameObject* shown = _shown ? _shown.Get() : GetGameObject();
    if (params.OrderType == OrderAssetType::Infinity) {
        if (shown) shown->SetActive(false);
        return;
    }
    if (shown) shown->SetActive(true);
    if (params.OrderType == OrderAssetType::Daily)
        TextLocalization::Show(_level.Get(), "strDailyRound");
    else
        TextLocalization::Show(_level.Get(), "strLevelX", std::to_string(params.LevelNumber));
    const std::string difficulty =
        params.OrderType == OrderAssetType::Levels ? DifficultyTitle(params) : std::string();
    if (engine::Text* t = _difficulty.Get()) {
        // Switched both ways, so a repeated Apply also brings back a text hidden earlier.
        t->GetGameObject()->SetActive(!difficulty.empty());
        if (!difficulty.empty()) TextLocalization::Show(t, difficulty);
    }
}

}  // namespace tavik
