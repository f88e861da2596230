#pragma once
// TutorialMenu: the tutorial pages (data "TutorialConfig": std::shared_ptr<const TutorialConfig>,
// may be null). Each page shows the step's picture and text; a row of dots marks the page. The
// next button advances, and on the last page closes the tutorial like the close button does: it
// shows the menu named by the close target (the in-round menu in the round scene, so the paused
// round goes on) or, without one, hides the tutorial.
//
// SetData resets the page to the first and rebuilds the dots on every show. A missing
// configuration is reported ("TutorialConfig is null. Need added TutorialConfig in
// 'GameConfig->CustomConfigs'") and the menu shows without pages.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "menus/BaseMenu.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace tavik {
class GameConfig;
class TutorialConfig;
}  // namespace tavik

namespace tavik::menus::type1 {

class TutorialMenu final : public BaseMenu {
public:
    struct Parts {
        engine::Image* mainImage = nullptr;
        engine::Text* descriptionText = nullptr;
        engine::RectTransform* dotsParent = nullptr;
        engine::Prefab dotTemplate;
        engine::RectTransform* mainDot = nullptr;
        engine::Button* nextBtn = nullptr;
        engine::Text* nextLabel = nullptr;  // "Next" / "Play" (optional)
    };
    void SetParts(Parts parts);
    // The menu shown when the tutorial closes (empty: the tutorial just hides).
    void SetCloseMenuName(std::string name) { _closeMenuName = std::move(name); }

    // The configuration's TutorialConfig as a shared record (the menu keeps it), or null.
    static std::shared_ptr<const TutorialConfig> ConfigOf(const GameConfig* config);

    void SetData(const SceneData& data) override;
    void OnClickNext();

    int StepIndex() const { return _stepIndex; }
    size_t DotCount() const { return _dots.size(); }
    // The dot the marker sits on (-1 when none).
    int MarkedDot() const;

protected:
    void Awake() override;

private:
    void RebuildDots(size_t count);
    void ShowStep();
    void Close();
    size_t StepCount() const;

    engine::Ref<engine::Image> _mainImage;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::RectTransform> _dotsParent;
    engine::Prefab _dotTemplate;
    engine::Ref<engine::RectTransform> _mainDot;
    engine::Ref<engine::Button> _nextBtn;
    engine::Ref<engine::Text> _nextLabel;
    std::string _closeMenuName;
    std::shared_ptr<const TutorialConfig> _config;
    int _stepIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _dots;
};

}  // namespace tavik::menus::type1
