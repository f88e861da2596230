#pragma once
// The round screen's templates (engine prefabs) and its layout builder.
//
// Prefabs (each builds a fresh tree; sizes in canvas units):
//   BoardCellPrefab      empty hexagon with a tinted highlight driven by the "selected" /
//                        "unselected" triggers (BoardCellView)
//   FigureCellPrefab     a coloured hexagon with a spinner (CellView); target cells get a mark
//   TargetPrefab         a target mark (TargetView)
//   FigurePrefab         a figure (FigureView, ShiftPositionRt, a transparent hit area)
//   TaskPrefab           one target counter (TaskView)
//   PointsPopupPrefab    "+points" pop-up; compliment          the combo compliment
//   HintButton           a hint's round button (ButtonHint): the hint's icon, the owned-count
//                        badge, the price tag or the advertisement marker, a glow while selected
//
// BuildRoundLayout builds the whole round display under a root canvas object: background, the
// board centred and fitted to the screen, the pocket row along the bottom with the row of hint
// buttons (HintsView) between it and the board, the score (endless) or the target list (levels)
// above the board with the prompt of a selected hint under it, and an empty slot for the in-round
// menu button in the top-left corner. It reads at any portrait window (540 x 960 and 1080 x 1920
// give the same canvas).
#include "engine/base/Math.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace tavik {
class HintsView;
}

namespace tavik::mirrun {

class BoardTapArea;
class BoardView;
class FigureKeyControl;
class MirrunRoundDisplay;
class PocketView;
class ScoresView;
class TasksView;

struct RoundLayoutOptions {
    engine::Vec2 cellSize{160.f, 139.f};  // one cell picture
    engine::Vec2 liftOffset{0.f, 230.f};  // dragged figure above the finger, board units
    float liftSpeed = 2400.f;             // units per second
    float pocketSpace = 60.f;             // gap around pocket figures
    int pocketSlots = 3;                  // the pocket's tray of slots (0: a plain row)
    bool background = true;               // draw the background picture
    bool boardPlate = true;               // the plate behind the board
    bool hints = true;                    // the row of hint buttons
};

struct RoundPrefabs {
    engine::Prefab boardCell;
    engine::Prefab boardCellMarks;  // a cell's ghost and highlight, with their animator
    engine::Prefab figureCell;
    engine::Prefab target;
    engine::Prefab figure;
    engine::Prefab task;
    engine::Prefab pointsPopup;
    engine::Prefab compliment;
    engine::Prefab boardPlate;
    engine::Prefab hintButton;

    static RoundPrefabs Make(const RoundLayoutOptions& options = {});
};

struct RoundLayout {
    MirrunRoundDisplay* display = nullptr;  // on the layout's root object
    BoardView* board = nullptr;
    PocketView* pocket = nullptr;
    ScoresView* scores = nullptr;
    TasksView* tasks = nullptr;
    FigureKeyControl* keys = nullptr;                 // the keyboard and gamepad, on the root too
    HintsView* hints = nullptr;                       // null without options.hints
    BoardTapArea* tapArea = nullptr;                  // over the board, given to the display
    engine::RectTransform* menuButtonSlot = nullptr;  // 136 x 136, top-left corner, empty
    engine::GameObject* root = nullptr;
};

// Builds the display under `canvasRoot` (an object with a root Canvas, or any full-screen
// rectangle). Nothing is bound yet: create the round through layout.display->CreateRound(...)
// or hand the display to a round as its IGameView.
RoundLayout BuildRoundLayout(engine::GameObject* canvasRoot, const RoundLayoutOptions& options = {});

// Palette of the round screen.
namespace RoundColors {
inline constexpr engine::Color Background{0x17 / 255.f, 0x1C / 255.f, 0x4A / 255.f, 1.f};
inline constexpr engine::Color Text{1.f, 1.f, 1.f, 1.f};
inline constexpr engine::Color Secondary{0xB9 / 255.f, 0xC1 / 255.f, 1.f, 1.f};
inline constexpr engine::Color Gold{1.f, 0xD4 / 255.f, 0x5C / 255.f, 1.f};
}  // namespace RoundColors

}  // namespace tavik::mirrun
