#include "menus/type1/EndMenus.h"

#include "ads/AdsService.h"
#include "core/InjectService.h"
#include "core/SceneLoader.h"
#include "core/SoundElement.h"
#include "core/SoundsAndVibroService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/GameView.h"
#include "menus/MenusService.h"
#include "core/TextLocalization.h"

namespace tavik::menus::type1 {

// ---- WinMenu ----

void WinMenu::SetParts(engine::Text* levelText, engine::Button* claimBtn) {
    _levelText = levelText;
    _claimBtn = claimBtn;
}

void WinMenu::SetWinSound(SoundElement* sound) { _winSound = sound; }

void WinMenu::ShowStart() {
    BaseMenu::ShowStart();
    if (SoundElement* sound = _winSound.Get()) sound->Play();
}

void WinMenu::SetData(const SceneData& data) {
    if (const auto* game = TryGetData<std::shared_ptr<Game>>(data, "game")) _game = *game;
    if (engine::Text* t = _levelText.Get()) {
        GameView* view = engine::GameObject::FindFirstObjectOfType<GameView>(true);
        if (!view) {
            t->SetText(std::string());
        } else if (const GameParams params = view->GetGameParams();
                   params.LevelTitle == GameParams::DefaultTitle(params.LevelNumber)) {
            // The plain numbered title reads in the player's language, as on the main menu.
            TextLocalization::Show(t, "strLevelX", std::to_string(params.LevelNumber));
        } else {
            t->SetText(params.LevelTitle);
        }
    }
}

void WinMenu::Start() {
    BaseMenu::Start();
    AddedListenerToButton(_claimBtn.Get(), [this] { OnClickClaim(); });
}

void WinMenu::OnDestroy() {
    BaseMenu::OnDestroy();
    _game.reset();
}

void WinMenu::OnClickClaim() { SceneLoader::LoadScene(MainSceneIndex); }

// ---- LoseMenu ----

void LoseMenu::SetParts(engine::Button* rewardBtn) { _rewardBtn = rewardBtn; }

void LoseMenu::DeclareInjectFields(InjectTable& table) {
    BaseMenu::DeclareInjectFields(table);
    table.Add(&_adsService);
}

void LoseMenu::SetData(const SceneData& data) {
    InjectService::BindFields(this);
    if (const Action* callback = TryGetData<Action>(data, "rewardCallback")) _rewardCallback = *callback;
}

void LoseMenu::Start() {
    BaseMenu::Start();
    AddedListenerToButton(_rewardBtn.Get(), [this] { OnClickReward(); });
}

void LoseMenu::ShowStart() {
    BaseMenu::ShowStart();
    // Silent without a sound service (tests, tools).
    if (auto* sounds = InjectService::Get<SoundsAndVibroService>()) sounds->PlaySound(LoseSound, AudioGroup::Game);
}

void LoseMenu::OnClickReward() {
    if (!_adsService || !_adsService->IsRewardAvailable()) {
        TextMessageMenu::ShowWithText(TextMessageMenu::AdsNotReady);
        return;
    }
    engine::Ref<LoseMenu> self(this);
    _adsService->ShowReward(
        [self] {
            if (LoseMenu* m = self.Get()) m->OnRewardComplete();
        },
        nullptr);
}

void LoseMenu::OnRewardComplete() {
    if (_rewardCallback) _rewardCallback();
}

// ---- TextMessageMenu ----

void TextMessageMenu::ShowWithText(std::string_view text) {
    SceneData data;
    data["text"] = std::string(text);
    MenusService::Show<TextMessageMenu>(data);
}

void TextMessageMenu::SetParts(engine::Text* text) { _text = text; }

void TextMessageMenu::SetData(const SceneData& data) {
    if (const auto* key = TryGetData<std::string>(data, "text"))
        TextLocalization::Show(_text.Get(), *key);
}

void TextMessageMenu::ShowComplete() {
    BaseMenu::ShowComplete();
    Hide();
}

}  // namespace tavik::menus::type1
