/*
 * Steps through the pages of a shared tutorial configuration. SetData stores the configuration,
 * returns to the first step, rebuilds the dots and calls ShowStep, which fills the picture, text,
 * button label and marker for _stepIndex. OnClickNext then either moves the index and shows again
 * or closes. SetParts has to come before Awake, which takes the next button from the stored parts
 * to attach the click.
 */
#include "menus/type1/TutorialMenu.h"

#include <algorithm>

#include "core/localization/TextLocalization.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameConfig.h"
#include "menus/MenusService.h"

namespace tavik::menus::type1 {

void TutorialMenu::SetParts(Parts parts) {
    _mainImage = parts.mainImage;
    _descriptionText = parts.descriptionText;
    _dotsParent = parts.dotsParent;
    _dotTemplate = std::move(parts.dotTemplate);
    _mainDot = parts.mainDot;
    _nextBtn = parts.nextBtn;
    _nextLabel = parts.nextLabel;
}

std::shared_ptr<const TutorialConfig> TutorialMenu::ConfigOf(const GameConfig* config) {
    if (!config) return nullptr;
    for (const auto& c : config->CustomConfigs) {
        if (!c) continue;
        const auto& object = *c;
        // Only the exact type counts: an object of a class derived from TutorialConfig is passed
        // over. The first match wins, and the check is what makes the static cast below correct.
        if (typeid(object) == typeid(TutorialConfig))
            return std::static_pointer_cast<const TutorialConfig>(c);
    }
    return nullptr;
}

void TutorialMenu::Awake() {
    BaseMenu::Awake();
    _dots.clear();
    AddedListenerToButton(_nextBtn.Get(), [this] { OnClickNext(); });
}

size_t TutorialMenu::StepCount() const { return _config ? _config->Steps.size() : 0; }

void TutorialMenu::SetData(const SceneData& data) {
    const auto* config = TryGetData<std::shared_ptr<const TutorialConfig>>(data, "TutorialConfig");
    // No such entry in the data leaves the current configuration and page as they are; an entry
    // holding a null pointer goes on to the error branch below.
    if (!config) return;
    _stepIndex = 0;
    _config = *config;
    if (!_config) {
        engine::Log::Error(
            "TutorialConfig is null. Need added TutorialConfig in 'GameConfig->CustomConfigs'");
        // Clears what an earlier configuration left on screen. ShowStep switches the picture on
        // again once there is a step to show.
        RebuildDots(0);
        if (engine::Image* image = _mainImage.Get()) image->GetGameObject()->SetActive(false);
        if (engine::Text* text = _descriptionText.Get()) text->SetText("");
        return;
    }
    // The dots must exist before ShowStep, which puts the marker on the one at _stepIndex.
    RebuildDots(_config->Steps.size());
    ShowStep();
}

void TutorialMenu::RebuildDots(size_t count) {
    engine::RectTransform* marker = _mainDot.Get();
    // The marker lives under a dot; keep it out of the dots that are about to go.
    if (marker) {
        marker->SetParent(GetTransform(), false);
        marker->GetGameObject()->SetActive(false);
    }
    for (auto& dot : _dots) engine::Object::Destroy(dot.Get());
    _dots.clear();
    engine::RectTransform* parent = _dotsParent.Get();
    // Without a parent or a template there are no dots, and the pages still work because ShowStep
    // checks the index against _dots.
    if (!parent || !_dotTemplate.IsValid()) return;
    constexpr size_t kMaxDots = 64;  // a page row cannot show more
    // With 70 steps, 64 dots are made, and from step index 64 on the marker stays where it was.
    for (size_t i = 0; i < std::min(count, kMaxDots); ++i) {
        engine::GameObject* dot = _dotTemplate.Instantiate(parent);
        if (!dot) break;
        dot->SetActive(true);
        _dots.emplace_back(dot);
    }
}

void TutorialMenu::ShowStep() {
    size_t count = StepCount();
    if (_stepIndex < 0 || static_cast<size_t>(_stepIndex) >= count) return;
    const TutorialStep& step = _config->Steps[static_cast<size_t>(_stepIndex)];
    if (engine::Image* image = _mainImage.Get()) {
        image->GetGameObject()->SetActive(true);
        image->SetSprite(step.Image);
    }
    TextLocalization::Show(_descriptionText.Get(), step.Text);
    TextLocalization::Show(_nextLabel.Get(),
                           static_cast<size_t>(_stepIndex) + 1 >= count ? "strPlay" : "strNext");
    engine::RectTransform* marker = _mainDot.Get();
    if (marker && static_cast<size_t>(_stepIndex) < _dots.size()) {
        if (engine::GameObject* dot = _dots[static_cast<size_t>(_stepIndex)].Get()) {
            // The marker becomes a child of the dot and sits at its origin, so it follows wherever
            // the layout puts that dot. MarkedDot relies on this parent link.
            marker->SetParent(dot->GetTransform(), false);
            marker->SetLocalPosition({0.f, 0.f});
            marker->GetGameObject()->SetActive(true);
        }
    }
}

int TutorialMenu::MarkedDot() const {
    engine::RectTransform* marker = _mainDot.Get();
    if (!marker || !marker->GetGameObject()->ActiveSelf()) return -1;
    for (size_t i = 0; i < _dots.size(); ++i)
        if (engine::GameObject* dot = _dots[i].Get(); dot && marker->GetGameObject()->GetParent() == dot)
            return static_cast<int>(i);
    return -1;
}

void TutorialMenu::OnClickNext() {
    int count = static_cast<int>(StepCount());
    // Signed arithmetic matters here: with no steps, count - 1 is -1 and the first click closes,
    // where an unsigned count would wrap. With three steps, index 2 closes and indices 0 and 1
    // advance.
    if (_stepIndex >= count - 1) {
        Close();
        return;
    }
    _stepIndex = std::max(0, _stepIndex + 1);
    ShowStep();
}

void TutorialMenu::Close() {
    // A target that the service has no menu for is treated like an empty one, and the tutorial
    // hides.
    if (!_closeMenuName.empty() && MenusService::GetMenu(_closeMenuName)) {
        MenusService::Show(std::string_view(_closeMenuName), {});
        return;
    }
    Hide();
}

}  // namespace tavik::menus::type1
