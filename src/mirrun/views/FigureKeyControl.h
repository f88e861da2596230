#pragma once
// FigureKeyControl: the round played with the keyboard or a gamepad (one component beside the
// round display).
//
// A pocket figure is picked with 1, 2, 3 (its slot), Next / Previous (Tab, Shift+Tab, the
// shoulder buttons) or Submit when none is held; it comes onto the board as a see-through figure
// whose anchor cell (the cell nearest its middle) sits on the cursor cell, and the board lights the
// cells a drop there would take. The directions move the cursor to a neighbouring board cell on
// the hex grid: Up / Down within the column, UpLeft / UpRight / DownLeft / DownRight (Q, E, A, D,
// the stick's diagonals) to the six neighbours' diagonal ones, and Left / Right along the row
// (the neighbouring column's cell of the same row, so a held arrow walks straight across). A step
// onto a hole in the board jumps to the next board cell that way, and stays when there is none.
// Submit drops the figure, Back puts it back in the pocket.
//
// Everything goes through the figure view's key touch (FigureView::BeginKeyTouch and the rest),
// which raises the same figure events as a finger, so the lit cells, the drop, the refusal and the
// sounds are those of a drag. The keys act only while the round is played and no menu takes them
// (MenuFocus::TakesKeys: the pause, win and lose menus do); the back key of a held figure is used
// before the menus see it, so it does not also pause the round.
//
// The first time the keys or a pad play a round, a short hint shows the mapping for a few seconds
// (the preference KeysHintKey remembers it).
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/input/KeyActions.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tavik::mirrun {

class FigureView;
class MirrunRoundDisplay;

class FigureKeyControl final : public engine::Component {
public:
    static constexpr const char* KeysHintKey = "KeysHintShown";
    static constexpr float GlideSeconds = 0.07f;  // the figure's glide from cell to cell
    static constexpr float HintSeconds = 7.f;

    void SetDisplay(MirrunRoundDisplay* display) { _display = display; }
    // Optional: the hint panel (inactive until shown) and its text.
    void SetHint(engine::GameObject* panel, engine::Text* text);

    // The cursor cell (the board's centre cell until the keys move it).
    engine::Vec2Int Cursor() const { return _cursor; }
    // The figure the keys hold, or null.
    FigureView* Held() const { return _held.Get(); }
    // The cell of the figure that the cursor carries: the one nearest the middle of its cells.
    static size_t AnchorCell(const FigureView& view);
    // The cursor cell from which a drop places the figure's first cell on `firstCellIndex` (the
    // board index IsCanAddFigureForCell names), given the figure's own cells.
    static engine::Vec2Int CursorForFirstCell(const FigureView& view, engine::Vec2Int firstCellIndex);
    // The board cell one step from `from` in the direction of `action` (a direction), skipping holes;
    // none when the board ends that way.
    std::optional<engine::Vec2Int> Step(engine::Vec2Int from, KeyAction action) const;

    // Whether the keys play the round now (played, no menu taking them).
    bool IsActive() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnKeyPressed(const std::string& key);
    void Act(KeyAction action);
    bool Pick(FigureView* view);
    void PickSlot(int slot);
    void Cycle(int step);
    void Drop();
    void PutBack();
    void Aim(float glide);
    bool IsBoardCell(engine::Vec2Int index) const;
    void EnsureCursor();
    void ShowHint(bool pad);
    std::vector<FigureView*> PocketInSlotOrder() const;

    engine::Ref<MirrunRoundDisplay> _display;
    engine::Ref<FigureView> _held;
    size_t _anchor = 0;
    engine::Vec2Int _cursor{};
    bool _hasCursor = false;
    KeyRepeat _repeat;
    engine::Connection _onKey;
    engine::Ref<engine::GameObject> _hintPanel;
    engine::Ref<engine::Text> _hintText;
    float _hintLeft = 0.f;
    bool _lastKeyFromPad = false;
};

}  // namespace tavik::mirrun
