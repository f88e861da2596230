#pragma once
// BoardCellView: one board cell. Shows the hover highlight through its animator's "selected" and
// "unselected" triggers (only when the hover state changes) and receives the cells of a placed
// figure. Keeps a weak reference to its BoardCell and removes both subscriptions and its view
// registration when destroyed.
#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "mirrun/rules/Board.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace tavik::mirrun {

class BoardCellView final : public engine::Component, public IBoardCellView {
public:
    static constexpr const char* SelectedTrigger = "selected";
    static constexpr const char* UnselectedTrigger = "unselected";

    static constexpr float GhostAlpha = 0.45f;  // the ghost's alpha while selected

    // Scene references; `text` is optional (shows "x:y").
    void SetParts(engine::Animator* animator, engine::Text* text);
    // Optional: a picture over the empty cell that shows, while selected, a faint copy of the
    // dragged figure's cell picture (its alpha is driven by the animator's clips).
    void SetGhost(engine::Image* ghost);
    // The cell picture the ghost shows (the board view sets it at every hover check).
    void SetGhostSprite(const std::string& sprite);
    engine::Image* GetGhost() const;

    void Init(const std::shared_ptr<BoardCell>& cell);
    void OnRefreshSelected(bool selected);
    // Moves the cell's view under this view's parent and flies it onto this board cell.
    void OnConnectCell(Cell& cell);

    BoardCell* GetCell() const { return _cell.lock().get(); }
    bool IsSelected() const { return _isSelected; }
    engine::Animator* GetAnimator() const { return _animator.Get(); }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _ghost;
    std::weak_ptr<BoardCell> _cell;
    engine::Connection _onSelected;
    engine::Connection _onConnect;
    bool _isSelected = false;
};

}  // namespace tavik::mirrun
