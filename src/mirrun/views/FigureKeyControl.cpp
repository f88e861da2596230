#include "mirrun/views/FigureKeyControl.h"

#include <algorithm>
#include <cmath>

#include "core/localization/TextLocalization.h"
#include "core/scenes/SceneLoader.h"
#include "engine/ads/AdSimulator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "menus/MenuFocus.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/rules/HexBoardExtensions.h"
#include "mirrun/views/BoardView.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/PocketView.h"

namespace tavik::mirrun {

namespace {

// One step in a direction on the offset-column grid (odd columns drawn half a cell higher).
engine::Vec2Int Neighbour(engine::Vec2Int c, KeyAction action) {
    const bool odd = (c.x & 1) == 1;
    switch (action) {
    case KeyAction::Up: return {c.x, c.y + 1};
    case KeyAction::Down: return {c.x, c.y - 1};
    case KeyAction::Left: return {c.x - 1, c.y};
    case KeyAction::Right: return {c.x + 1, c.y};
    case KeyAction::UpLeft: return {c.x - 1, odd ? c.y + 1 : c.y};
    case KeyAction::UpRight: return {c.x + 1, odd ? c.y + 1 : c.y};
    case KeyAction::DownLeft: return {c.x - 1, odd ? c.y : c.y - 1};
    case KeyAction::DownRight: return {c.x + 1, odd ? c.y : c.y - 1};
    default: return c;
    }
}

}  // namespace

void FigureKeyControl::SetHint(engine::GameObject* panel, engine::Text* text) {
    _hintPanel = panel;
    _hintText = text;
    if (panel) panel->SetActive(false);
}

void FigureKeyControl::Start() {
    _onKey = engine::Input::KeyPressed().Connect([this](const std::string& key) { OnKeyPressed(key); });
}

void FigureKeyControl::OnDestroy() { _onKey.Disconnect(); }

bool FigureKeyControl::IsActive() const {
    MirrunRoundDisplay* display = _display.Get();
    std::shared_ptr<MirrunGame> game = display ? display->GetGame() : nullptr;
    if (!game || game->GameState != GameStateType::Play) return false;
    if (engine::AdSimulator::IsFullScreenShowing()) return false;
    if (engine::SceneManager::GetSceneByName(SceneLoader::SCENE_LOADER_NAME)) return false;
    return !menus::MenuFocus::TakesKeys();
}

void FigureKeyControl::OnKeyPressed(const std::string& key) {
    // Runs in the input step, before any Update: a held figure's back key is used here, so the
    // menus do not also pause the round with it.
    if (ActionOfKey(key) != KeyAction::Back || !_held || !IsActive()) return;
    engine::Input::Use(key);
    PutBack();
}

void FigureKeyControl::Update() {
    if (_hintLeft > 0.f) {
        _hintLeft -= engine::Time::UnscaledDeltaTime();
        if (_hintLeft <= 0.f)
            if (engine::GameObject* p = _hintPanel.Get()) p->SetActive(false);
    }
    const std::vector<KeyAction> actions = _repeat.Read(engine::Time::UnscaledDeltaTime());
    FigureView* held = _held.Get();
    if (held && !held->IsKeyTouched()) _held = nullptr;  // placed, refused or gone
    if (actions.empty() || !IsActive()) return;
    menus::MenuFocus::SetShown(true);  // the player is on the keys: the next menu shows its focus
    _lastKeyFromPad = _repeat.LastFromPad();
    for (KeyAction a : actions) Act(a);
}

void FigureKeyControl::Act(KeyAction action) {
    switch (action) {
    case KeyAction::Slot1: PickSlot(0); break;
    case KeyAction::Slot2: PickSlot(1); break;
    case KeyAction::Slot3: PickSlot(2); break;
    case KeyAction::Next: Cycle(1); break;
    case KeyAction::Previous: Cycle(-1); break;
    case KeyAction::Submit:
        if (_held)
            Drop();
        else
            Cycle(1);
        break;
    case KeyAction::Back: break;  // taken in OnKeyPressed while a figure is held
    default:
        if (!IsDirection(action) || !_held) break;
        if (std::optional<engine::Vec2Int> next = Step(_cursor, action)) {
            _cursor = *next;
            Aim(GlideSeconds);
        }
        break;
    }
}

std::vector<FigureView*> FigureKeyControl::PocketInSlotOrder() const {
    std::vector<FigureView*> out;
    MirrunRoundDisplay* display = _display.Get();
    PocketView* pocket = display ? display->GetPocketView() : nullptr;
    if (!pocket) return out;
    for (const auto& ref : pocket->FigureViews())
        if (FigureView* v = ref.Get()) out.push_back(v);
    return out;  // the pocket keeps its views in slot order
}

void FigureKeyControl::PickSlot(int slot) {
    MirrunRoundDisplay* display = _display.Get();
    PocketView* pocket = display ? display->GetPocketView() : nullptr;
    if (!pocket) return;
    const auto& views = pocket->FigureViews();
    const auto& slots = pocket->Slots();
    FigureView* wanted = nullptr;
    for (size_t i = 0; i < views.size(); ++i) {
        const int s = pocket->SlotCount() > 0 && i < slots.size() ? slots[i] : static_cast<int>(i);
        if (s == slot) wanted = views[i].Get();
    }
    if (!wanted) return;  // an empty slot (or the held figure's own)
    if (_held) PutBack();
    Pick(wanted);
}

void FigureKeyControl::Cycle(int step) {
    // The held figure goes back first; then the next figure after its slot (or the first).
    FigureView* current = _held.Get();
    if (current) PutBack();
    std::vector<FigureView*> order = PocketInSlotOrder();
    if (order.empty()) return;
    const int n = static_cast<int>(order.size());
    auto it = std::find(order.begin(), order.end(), current);
    int index = it == order.end() ? (step > 0 ? 0 : n - 1) : static_cast<int>(it - order.begin()) + step;
    if (it != order.end() && n == 1) return;  // the only figure: put back, nothing else to take
    index = ((index % n) + n) % n;
    Pick(order[static_cast<size_t>(index)]);
}

bool FigureKeyControl::Pick(FigureView* view) {
    if (!view || !view->BeginKeyTouch()) return false;
    if (!view->IsKeyTouched()) return false;  // the round took it away inside the pick
    _held = view;
    _anchor = AnchorCell(*view);
    EnsureCursor();
    Aim(GlideSeconds * 2.f);
    ShowHint(_lastKeyFromPad);
    return true;
}

void FigureKeyControl::Drop() {
    FigureView* view = _held.Get();
    _held = nullptr;
    if (view) view->EndKeyTouch();
}

void FigureKeyControl::PutBack() {
    FigureView* view = _held.Get();
    _held = nullptr;
    if (view) view->CancelKeyTouch();
}

void FigureKeyControl::Aim(float glide) {
    FigureView* view = _held.Get();
    MirrunRoundDisplay* display = _display.Get();
    BoardView* board = display ? display->GetBoardView() : nullptr;
    if (!view || !board) return;
    view->MoveKeyTouch(_anchor, board->CellSpacePosition(_cursor), glide);
}

bool FigureKeyControl::IsBoardCell(engine::Vec2Int index) const {
    MirrunRoundDisplay* display = _display.Get();
    std::shared_ptr<MirrunGame> game = display ? display->GetGame() : nullptr;
    if (!game) return false;
    const auto& cells = game->GetBoard().Cells();
    return std::any_of(cells.begin(), cells.end(), [&](const auto& c) { return c && c->Index() == index; });
}

std::optional<engine::Vec2Int> FigureKeyControl::Step(engine::Vec2Int from, KeyAction action) const {
    MirrunRoundDisplay* display = _display.Get();
    std::shared_ptr<MirrunGame> game = display ? display->GetGame() : nullptr;
    if (!game || !IsDirection(action)) return std::nullopt;
    // As far as the board reaches: a hole is stepped over, the edge stops the cursor.
    const int reach = static_cast<int>(game->GetBoard().Cells().size());
    engine::Vec2Int c = from;
    for (int i = 0; i < reach; ++i) {
        c = Neighbour(c, action);
        if (IsBoardCell(c)) return c;
    }
    return std::nullopt;
}

void FigureKeyControl::EnsureCursor() {
    if (_hasCursor && IsBoardCell(_cursor)) return;
    MirrunRoundDisplay* display = _display.Get();
    std::shared_ptr<MirrunGame> game = display ? display->GetGame() : nullptr;
    BoardView* board = display ? display->GetBoardView() : nullptr;
    if (!game || !board) return;
    // The board cell nearest the middle of all board cells.
    const auto& cells = game->GetBoard().Cells();
    if (cells.empty()) return;
    engine::Vec2 mid{};
    for (const auto& c : cells) mid += board->CellSpacePosition(c->Index());
    mid = mid * (1.f / static_cast<float>(cells.size()));
    float best = 0.f;
    for (const auto& c : cells) {
        const engine::Vec2 d = board->CellSpacePosition(c->Index()) - mid;
        const float dist = d.x * d.x + d.y * d.y;
        if (!_hasCursor || dist < best) {
            best = dist;
            _cursor = c->Index();
            _hasCursor = true;
        }
    }
}

size_t FigureKeyControl::AnchorCell(const FigureView& view) {
    // From the figure's own grid, not from where its views are drawn: the choice must not hang on
    // the rounding of a moving picture (two cells equally near the middle are common).
    Figure* figure = view.GetFigure();
    if (!figure || figure->Cells().empty()) return 0;
    std::vector<engine::Vec2> cells;
    for (const auto& c : figure->Cells())
        cells.push_back(HexBoardExtensions::GetCellPosition(view.GetCellSize(), c->Index()));
    engine::Vec2 mid{};
    for (engine::Vec2 p : cells) mid += p;
    mid = mid * (1.f / static_cast<float>(cells.size()));
    size_t best = 0;
    float bestDistance = 0.f;
    for (size_t i = 0; i < cells.size(); ++i) {
        const engine::Vec2 d = cells[i] - mid;
        const float dist = d.x * d.x + d.y * d.y;
        // Ties go to the first cell in the figure's order (the lowest of the leftmost column).
        if (i == 0 || dist < bestDistance - 1e-2f) {
            best = i;
            bestDistance = dist;
        }
    }
    return best;
}

engine::Vec2Int FigureKeyControl::CursorForFirstCell(const FigureView& view, engine::Vec2Int firstCellIndex) {
    const std::vector<engine::Vec2> cells = view.GetCellsPositions();
    if (cells.empty()) return firstCellIndex;
    const size_t anchor = AnchorCell(view);
    const engine::Vec2 size = view.GetCellSize();
    const engine::Vec2 at =
        HexBoardExtensions::GetCellPosition(size, firstCellIndex) + (cells[anchor] - cells[0]);
    return HexBoardExtensions::GetCellIndexInt(size, at);
}

void FigureKeyControl::ShowHint(bool pad) {
    engine::GameObject* panel = _hintPanel.Get();
    engine::Text* text = _hintText.Get();
    if (!panel || !text || engine::Preferences::GetInt(KeysHintKey, 0) != 0) return;
    engine::Preferences::SetInt(KeysHintKey, 1);
    TextLocalization::Show(text, pad ? "strPadHint" : "strKeysHint");
    panel->SetActive(true);
    _hintLeft = HintSeconds;
}

}  // namespace tavik::mirrun
