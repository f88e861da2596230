#pragma once
// CellView: one coloured cell of a figure (in the pocket, dragged, or placed on the board),
// possibly carrying a target mark, and its clearing animation. The spinner is util's RotateNode.
//
// Lifetime: a cell view lives until its clearing animation has finished (2.2 s after the clear)
// or the scene ends. It keeps a weak reference to its Cell, registers itself as the cell's view
// and clears that registration and its OnComplete subscription when destroyed.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "mirrun/rules/Cell.h"
#include "util/RotateNode.h"

namespace engine {
class Image;
class RectTransform;
class Routine;
}  // namespace engine

namespace tavik::mirrun {

class MirrunGameConfig;
class TargetView;

class CellView final : public engine::Component, public ICellView {
public:
    static constexpr float FlyDuration = 0.15f;       // placed cell into its board cell
    static constexpr float CalmFadeDuration = 0.35f;  // a cleared cell fades (reduced motion)
    static constexpr float ClearStartDelay = 0.2f;    // spin before the jump
    static constexpr float JumpDuration = 1.7f;
    static constexpr float JumpPower = 1050.f;
    static constexpr float ClearEndDelay = 2.f;  // after the jump starts, then destroyed

    // Scene references, set by the prefab builder. `image` and `rotateNode` are on this object or
    // below it; the target template builds a TargetView.
    void SetParts(engine::Image* image, RotateNode* rotateNode, engine::Prefab targetTemplate);
    // Optional clearing sound, played when the clearing animation starts.
    std::function<void()> PlayClearSound;

    // Binds to `cell` (weakly), subscribes to its OnComplete, registers as its view, stops the
    // spinner and shows `sprite`; a cell with a target shows the configuration's target-cell
    // picture instead and gets a target mark child.
    void Init(Cell& cell, const std::string& sprite, const MirrunGameConfig& config);
    // Moves under `parent` keeping the world position, then flies to `anchoredPosition` in the
    // parent's space (and to scale 1) over FlyDuration seconds. The cell keeps its anchors and
    // pivot (the cell convention, shared with the board cell views), so the anchored position of a
    // board cell view under the same parent is that cell's place whatever the parent does.
    void SetParent(engine::RectTransform* parent, engine::Vec2 anchoredPosition);
    // Starts the clearing animation (spin, jump to a random side, destroy). Safe to call twice:
    // the second call does nothing.
    void OnComplete();

    Cell* GetCell() const { return _cell.lock().get(); }
    TargetView* GetTargetView() const { return _targetView.Get(); }
    engine::Image* GetImage() const { return _image.Get(); }
    bool IsClearing() const { return _clearing; }
    // The side the clearing jump went to (-1 left, +1 right; 0 before the jump).
    int ClearSide() const { return _side; }

protected:
    void OnDestroy() override;

private:
    engine::Routine ClearRoutine();

    engine::Ref<engine::Image> _image;
    engine::Ref<RotateNode> _rotateNode;
    engine::Prefab _targetTemplate;
    engine::Ref<TargetView> _targetView;
    std::weak_ptr<Cell> _cell;
    engine::Connection _onComplete;
    bool _clearing = false;
    int _side = 0;
};

}  // namespace tavik::mirrun
