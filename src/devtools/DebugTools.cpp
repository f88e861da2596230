/*
 * Builds a corner panel with build data and level buttons, and adds the developer tools to a run.
 * AddDebugPanel creates the objects in code and hangs components on them, which do their set-up in
 * Start; DebugElement and ButtonChangeLevel first bind their service fields there through
 * InjectService. DebugElement sits on the panel itself, so switching its object off hides the
 * version, the frame time and the buttons together.
 */
#include "devtools/DebugTools.h"

#include <string>

#include "core/config/AdvancedAppData.h"
#include "core/config/BaseGameConfig.h"
#include "core/scenes/SceneLoader.h"
#include "core/services/AppService.h"
#include "core/services/InjectService.h"
#include "core/services/ResourcesService.h"
#include "devtools/FPSManager.h"
#include "devtools/ServiceScreenshots.h"
#include "devtools/UnopenedSavesNotice.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tavik {

namespace {
constexpr engine::Color kPanel{0.f, 0.f, 0.f, 0.55f};
constexpr engine::Color kButton{0.35f, 0.38f, 0.62f, 1.f};
constexpr engine::Color kText{1.f, 1.f, 1.f, 1.f};
constexpr int kMainSceneIndex = 2;

// Anchors and pivot all lie in the lower-left corner, so pos runs from the parent's corner to the
// box's own corner, and size is the full size rather than a difference from the parent's.
engine::GameObject* Box(engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform* t = go->GetTransform();
    t->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    t->SetPivot({0.f, 0.f});
    t->SetAnchoredPosition(pos);
    t->SetSizeDelta(size);
    return go;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, float size) {
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(kText);
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->wrap = false;
    // Keeps the text out of pointer hits, so a click on a button's label goes to the button behind
    // it.
    label->raycastTarget = false;
    return label;
}

void LevelButton(engine::GameObject* panel, const char* name, int value, float x) {
    engine::GameObject* go = Box(panel, name, {x, 12.f}, {120.f, 76.f});
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite("pictures/white.png");
    image->SetColor(kButton);
    go->AddComponent<engine::Button>();
    go->AddComponent<ButtonChangeLevel>()->SetValue(value);
    engine::GameObject* label = engine::GameObject::Create("Label", go);
    label->GetTransform()->StretchToParent();
    // std::to_string writes a sign only for negative numbers, so the plus is added by hand: 1
    // gives "+1", -1 gives "-1".
    Label(label, value > 0 ? "+" + std::to_string(value) : std::to_string(value), 40.f);
}
}  // namespace

void TextVersion::Start() {
    const auto& data = BaseGameConfig::advancedAppData;
    if (!data) return;
    // A Version of "1.4" with a VersionCode of 27 reads "v: 1.4.27".
    if (auto* text = GetComponent<engine::Text>())
        text->SetText("v: " + data->Version + "." + std::to_string(data->VersionCode));
}

void DebugElement::DeclareInjectFields(InjectTable& t) {
    IInjectable::DeclareInjectFields(t);
    // Hands over the member's address, so that BindFields can write the service into it; the
    // pointer is null until then.
    t.AddPrivate<DebugElement>(&_appService);
}

void DebugElement::Start() {
    // Must come before the test below: with the field still unbound, the object would be hidden in
    // a debug run too.
    InjectService::BindFields(this);
    GetGameObject()->SetActive(_appService && _appService->IsDebug());
}

void ButtonChangeLevel::DeclareInjectFields(InjectTable& t) {
    IInjectable::DeclareInjectFields(t);
    t.AddPrivate<ButtonChangeLevel>(&_resourcesService);
}

void ButtonChangeLevel::Start() {
    InjectService::BindFields(this);
    if (auto* button = GetComponent<engine::Button>()) button->OnClick().Add([this] { OnClick(); }, this);
}

void ButtonChangeLevel::OnClick() {
    if (_resourcesService) {
        const int level = _resourcesService->GetResourceValueInt("level", 1);
        // Cuts the change so that the level lands on 1 at the lowest. Level 3 with value -1
        // changes by -1; level 2 with value -5 would reach -3, so the change becomes 1 - 2 = -1;
        // level 1 with value -1 changes by 0.
        const int change = level + _value < 1 ? 1 - level : _value;
        _resourcesService->ChangeResource("level", change);
    }
    // Stands outside the check, so the scene is loaded even without a resource service or when the
    // change is 0.
    SceneLoader::LoadScene(kMainSceneIndex);
}

void InstallDeveloperTools(engine::GameObject& serviceObject) {
    // Each tool is added only when none is found, so a repeated call keeps the running ones.
    if (!serviceObject.GetComponent<ServiceScreenshots>()) serviceObject.AddComponent<ServiceScreenshots>();
    if (!FPSManager::Instance()) engine::GameObject::Create("FPSManager")->AddComponent<FPSManager>();
    if (!engine::GameObject::FindFirstObjectOfType<UnopenedSavesNotice>(true))
        engine::GameObject::Create("UnopenedSavesNotice")->AddComponent<UnopenedSavesNotice>();
}

engine::GameObject* AddDebugPanel(engine::GameObject* parent) {
    // Rows are measured from the panel's bottom: buttons from 12 to 88, frame time from 100 to
    // 144, version from 150 to 194 of 200. A text row 396 wide leaves 12 on either side of the
    // 420. A change of one height has to be carried through the rows above it.
    engine::GameObject* panel = Box(parent, "DebugPanel", {16.f, 16.f}, {420.f, 200.f});
    auto* bg = panel->AddComponent<engine::Image>();
    bg->SetSprite("pictures/white.png");
    bg->SetColor(kPanel);
    bg->raycastTarget = false;
    engine::GameObject* version = Box(panel, "Version", {12.f, 150.f}, {396.f, 44.f});
    Label(version, "", 32.f)->alignment = engine::TextAnchor::MiddleLeft;
    version->AddComponent<TextVersion>();
    engine::GameObject* fps = Box(panel, "FrameTime", {12.f, 100.f}, {396.f, 44.f});
    Label(fps, "", 32.f)->alignment = engine::TextAnchor::MiddleLeft;
    fps->AddComponent<TextFPS>();
    LevelButton(panel, "LevelDown", -1, 12.f);
    LevelButton(panel, "LevelUp", 1, 150.f);
    panel->AddComponent<DebugElement>();
    return panel;
}

}  // namespace tavik
