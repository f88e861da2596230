/*
 * Drives whole rounds by turning board state into pointer events. A state machine, stepped once
 * per NextInput call, finds a round, picks a drop, presses, drags, corrects its aim from where the
 * figure is really drawn, lets go and checks whether the figure left the pocket. Game, figure and
 * display are held through non-owning references, so the steps that use them must cope with their
 * disappearance. At the end the round's counters and a comparison of views with model become a
 * report, which is stored before it is printed and before another round is requested.
 */
#include "app/autoplay/AutoPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/scenes/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/views/BoardCellView.h"
#include "mirrun/views/BoardView.h"
#include "mirrun/views/CellView.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/PocketView.h"
#include "mirrun/views/ScoresView.h"
#include "mirrun/views/TasksView.h"

namespace tavik::mirrun {

namespace {

// These counts assume 60 frames a second, so 24 frames are 0.4 s.
constexpr int kSettleFrames = 6;    // between drops, after the pocket stopped moving
// Corrections come every second frame, so 30 of them take about one second before the figure is
// dropped wherever it is.
constexpr int kMaxAimSteps = 30;    // corrections of the finger while the lift settles
constexpr int kGrowFrames = 24;     // 0.4 s: the figure grows (0.3 s) and the lift settles
constexpr int kReleaseFrames = 15;  // 0.25 s: placed cells fly in (0.15 s)
constexpr int kEndingFrames = 150;  // 2.5 s: cleared cells finish their 2.2 s animation
// 20 s at 60 frames a second, after which the search for a round is given up.
constexpr int kNextRoundFrames = 1200;

float Distance(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

// Only the first mismatch is printed, while the report keeps the full list. `refused` appears only
// when it is above zero, so a normal line stays short.
std::string AutoPlay::RoundReport::Line(int number) const {
    std::string line = engine::Format("autoplay round {0}: kind={1}", number, kind);
    if (kind == "endless")
        line += engine::Format(" score={0}", score);
    else
        line += " tasks=" + (tasks.empty() ? std::string("none") : tasks);
    line += engine::Format(" drops={0} lines={1} result={2}", drops, lines, result);
    if (refused > 0) line += engine::Format(" refused={0}", refused);
    line += mismatches.empty() ? std::string(" views=ok") : " views=mismatch(" + mismatches.front() + ")";
    return line;
}

// The flush makes each round visible at once even when stdout is a pipe or file, where output is
// otherwise held back in a buffer.
void AutoPlay::PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Call it once per report, because task counts are appended to `tasks`: two tasks at 3 of 5 and 5
// of 5 give "3/5,5/5". A round cut off by the drop limit reports whatever state the game is in at
// that moment.
void AutoPlay::RoundReport::Finish(const MirrunGame* game, const MirrunRoundDisplay* display) {
    if (!game) {
        result = "gone";
        return;
    }
    result = std::string(ToString(game->GameState));
    if (const Scores* s = game->GetScores()) score = s->CurrentScore;
    if (const auto* list = game->Tasks())
        for (const auto& t : *list) {
            if (!tasks.empty()) tasks += ",";
            tasks += engine::Format("{0}/{1}", t->CountCollect, t->CountMax);
        }
    if (display) mismatches = CheckViews(*display);
}

// `_chooser` reads the skill from `_options`, not from the moved-from parameter, which relies on
// `_options` being declared before `_chooser`. With zero or fewer rounds the bot is done before
// its first frame.
AutoPlay::AutoPlay(Options options) : _options(std::move(options)), _chooser(_options.skill) {
    if (!_options.print) _options.print = PrintLine;
    if (_options.rounds <= 0) _state = State::Done;
}

AutoPlay::~AutoPlay() = default;

// A round with both a refusal and a mismatch counts once.
int AutoPlay::FailedRounds() const {
    int n = 0;
    for (const auto& r : _reports) n += (r.refused > 0 || !r.mismatches.empty()) ? 1 : 0;
    return n;
}

engine::Vec2 AutoPlay::ToScreen(engine::Vec2 world) const {
    return engine::RectTransform::WorldToScreen(world);
}

// The same cell is both the grip for the press and the point steered onto the target, so both uses
// must agree on the first entry of CellViews. Without a figure or view the result is the origin,
// which callers can't tell from a real position.
engine::Vec2 AutoPlay::FirstCellWorld() const {
    std::shared_ptr<Figure> figure = _figure.lock();
    auto* view = figure ? dynamic_cast<FigureView*>(figure->View()) : nullptr;
    if (!view || view->CellViews().empty()) return {};
    CellView* cell = view->CellViews().front().Get();
    return cell ? cell->GetTransform()->WorldPosition() : engine::Vec2{};
}

// The report is cleared before the line counter is connected, so counts start at zero for this
// game. The chooser must be given the game here, before ChooseMove asks it for drops.
void AutoPlay::BeginRound(MirrunRoundDisplay* display) {
    _display = display;
    std::shared_ptr<MirrunGame> game = display->GetGame();
    _game = game;
    _current = {};
    _current.kind = game->GetOrderType() == OrderAssetType::Infinity ? "endless" : "level";
    _onLines = game->GetBoard().OnCompleteLines.Connect([this](const std::vector<const BoardLine*>& lines) {
        _current.lines += static_cast<int>(lines.size());
    });
    _chooser.BeginRound(*game);
    _state = State::Settle;
    _wait = kSettleFrames;
}

// On false, `_figure` and `_target` keep their earlier values. The figure is held weakly, so its
// disappearance in mid-drag can be noticed.
bool AutoPlay::ChooseMove() {
    std::shared_ptr<MirrunGame> game = _game.lock();
    if (!game) return false;
    const std::optional<DropChooser::Drop> drop = _chooser.Choose(*game);
    if (!drop) return false;
    _figure = drop->figure;
    _target = drop->cell;
    return true;
}

std::vector<engine::PointerInput> AutoPlay::NextInput(engine::Vec2Int screenSize) {
    using Phase = engine::PointerInput::Phase;
    std::vector<engine::PointerInput> out;
    _screen = screenSize;
    ++_framesInState;
    // A wait of 6 means six calls return nothing and the seventh acts. The waited frames still
    // count in `_framesInState`, which was raised just above.
    if (_wait > 0) {
        --_wait;
        return out;
    }
    auto go = [this](State s, int wait) {
        _state = s;
        _wait = wait;
        _framesInState = 0;
    };
    MirrunRoundDisplay* display = _display.Get();
    std::shared_ptr<MirrunGame> game = _game.lock();

    switch (_state) {
    case State::Done: break;
    case State::FindRound:
    case State::WaitNextRound: {
        MirrunRoundDisplay* found = engine::GameObject::FindFirstObjectOfType<MirrunRoundDisplay>();
        std::shared_ptr<MirrunGame> g = found ? found->GetGame() : nullptr;
        // The first search takes any round. Later ones need a game other than the one just played,
        // because the finished game may still be on display while the next is loading.
        if (g && (_state == State::FindRound || g != game)) {
            BeginRound(found);
        } else if (_framesInState > kNextRoundFrames) {
            engine::Log::Warning("AutoPlay: no round to play; stopping");
            go(State::Done, 0);
        }
        break;
    }
    case State::Settle: {
        // A round that vanishes between drops gets no report and does not count towards `rounds`;
        // its partial counters are overwritten by the next BeginRound.
        if (!display || !game) {
            go(State::WaitNextRound, 0);
            break;
        }
        // Both a finished game and the drop limit end here, with a wait so that CheckViews doesn't
        // meet cells still in their clearing animation.
        if (game->GameState != GameStateType::Play || _current.drops >= _options.maxDropsPerRound) {
            go(State::Ending, kEndingFrames);
            break;
        }
        // While a scene change is on screen its cover takes the pointer, as it does a player's.
        if (engine::SceneManager::GetSceneByName(SceneLoader::SCENE_LOADER_NAME)) break;
        // A missing pocket view, or an empty entry in the row, counts as standing still.
        PocketView* pocket = display->GetPocketView();
        bool moving = false;
        if (pocket)
            for (const auto& v : pocket->FigureViews())
                moving = moving || (v && (v->IsMoving() || v->IsScaling()));
        if (moving) break;
        // The choice is retried each frame. The limit of 120 frames runs from entering Settle,
        // including the initial wait and any frames spent on moving figures. Ending then follows
        // without a further wait.
        if (!ChooseMove()) {
            // The round should have ended; give it a moment, then report it as it stands.
            if (_framesInState > 120) go(State::Ending, 0);
            break;
        }
        _finger = ToScreen(FirstCellWorld());
        out.push_back({Phase::Down, -1, _finger});
        go(State::Pressed, 0);
        break;
    }
    // The move is sent a frame after the press, as a separate event, and the finger then rests
    // while the figure grows.
    case State::Pressed:
        // Past the drag threshold, so the drag starts and the figure follows.
        _finger.y += 24.f;
        out.push_back({Phase::Move, -1, _finger});
        go(State::Growing, kGrowFrames);
        _aimSteps = 0;
        break;
    case State::Growing:
    case State::Aiming: {
        BoardView* boardView = display ? display->GetBoardView() : nullptr;
        // The pointer is let go even when the target or figure is gone, so the next press doesn't
        // start with it still down. This is not counted as a drop.
        if (!boardView || _figure.expired()) {
            out.push_back({Phase::Up, -1, _finger});
            go(State::Released, kReleaseFrames);
            break;
        }
        const engine::Vec2 want = boardView->CellWorldPosition(_target);
        const engine::Vec2 have = FirstCellWorld();
        // Screen pixels per world unit: subtracting the image of the origin removes any offset and
        // leaves the pure scale.
        const float scale = engine::RectTransform::WorldToScreen({1.f, 0.f}).x -
                            engine::RectTransform::WorldToScreen({0.f, 0.f}).x;
        // A tenth of a cell's height, brought to world units by the board's scale: height 100 at
        // scale 0.5 accepts a distance of 5.
        const float tolerance = boardView->CellSize().y * 0.1f;
        const float boardScale = boardView->CellsParent()->LossyScale().y;
        if (Distance(want, have) <= tolerance * boardScale || _aimSteps >= kMaxAimSteps) {
            out.push_back({Phase::Up, -1, _finger});
            ++_current.drops;
            go(State::Released, kReleaseFrames);
            break;
        }
        // The finger moves by the remaining error rather than to a computed spot, so the lift
        // between finger and figure needs no formula. At scale 0.5, a cell 10 units too far left
        // moves the finger 5 pixels right.
        _finger += (want - have) * scale;
        out.push_back({Phase::Move, -1, _finger});
        ++_aimSteps;
        // The idle frame lets the figure follow the move before its position is measured again.
        go(State::Aiming, 1);
        break;
    }
    // A figure still in the pocket after the release wait was not accepted. If it no longer exists
    // there is nothing to look for.
    case State::Released: {
        std::shared_ptr<Figure> f = _figure.lock();
        if (f && game)
            for (const auto& p : game->GetPocket().Figures())
                if (p == f) {
                    ++_current.refused;
                    engine::Log::Warning(
                        engine::Format("AutoPlay: drop {3}, of figure {0} at ({1}, {2}), was refused",
                                       f->Id(), _target.x, _target.y, _current.drops));
                }
        _figure.reset();
        go(State::Settle, kSettleFrames);
        break;
    }
    case State::Ending: EndRound(); break;
    }
    return out;
}

// The report is pushed before printing, so its number is the new size and starts at 1. The state
// is set before `startNextRound` runs, so the callback finds the bot already waiting.
void AutoPlay::EndRound() {
    _current.Finish(_game.lock().get(), _display.Get());
    _onLines.Disconnect();
    _reports.push_back(_current);
    _options.print(_current.Line(static_cast<int>(_reports.size())));
    const int played = static_cast<int>(_reports.size());
    if (played >= _options.rounds || !_options.startNextRound) {
        _state = State::Done;
        return;
    }
    _state = State::WaitNextRound;
    _framesInState = 0;
    _options.startNextRound(played);
}

// Problems are gathered in the order board, pocket, score, tasks; the report line shows the first,
// so a board fault hides later ones there. A missing game or board view ends the check at once.
std::vector<std::string> AutoPlay::CheckViews(const MirrunRoundDisplay& display) {
    std::vector<std::string> problems;
    std::shared_ptr<MirrunGame> game = display.GetGame();
    if (!game) return {"no round"};
    const BoardView* boardView = display.GetBoardView();
    if (!boardView) return {"no board view"};
    const float tolerance = 2.f;
    for (const auto& bc : game->GetBoard().Cells()) {
        const engine::Vec2Int i = bc->Index();
        // The cast gives null both for no view and for a view of another type, so one test covers
        // both.
        auto* bcv = dynamic_cast<BoardCellView*>(bc->View());
        if (!bcv) {
            problems.push_back(engine::Format("board cell {0}:{1} has no view", i.x, i.y));
            continue;
        }
        if (bcv->IsSelected() != bc->IsSelected())
            problems.push_back(engine::Format("board cell {0}:{1} highlight differs", i.x, i.y));
        Cell* cell = bc->GetCell();
        if (!cell) continue;
        auto* cv = dynamic_cast<CellView*>(cell->View());
        if (!cv || cv->IsClearing()) {
            problems.push_back(engine::Format("occupied board cell {0}:{1} shows no cell", i.x, i.y));
            continue;
        }
        // Each axis is tested by itself in world units: an offset of (1.5, 1.5) passes although
        // its length is about 2.1.
        const engine::Vec2 d = cv->GetTransform()->WorldPosition() - bcv->GetTransform()->WorldPosition();
        if (std::abs(d.x) > tolerance || std::abs(d.y) > tolerance)
            problems.push_back(engine::Format("cell on {0}:{1} is drawn {2} units away", i.x, i.y,
                                              std::sqrt(d.x * d.x + d.y * d.y)));
        if (cell->GetTarget() && !cv->GetTargetView())
            problems.push_back(engine::Format("cell on {0}:{1} lost its target mark", i.x, i.y));
    }
    // Cell views still on the board must belong to occupied cells (cleared ones are gone by now).
    int drawnCells = 0;
    // The loop above finds occupied cells without a view; this count finds the reverse, views left
    // behind with no cell. With 12 occupied cells and one stray view it reads 13 against 12.
    if (engine::RectTransform* parent = boardView->CellsParent())
        for (size_t k = 0; k < parent->ChildCount(); ++k)
            if (auto* cv = parent->GetChild(k)->GetGameObject()->GetComponent<CellView>())
                if (!cv->IsClearing()) ++drawnCells;
    int occupied = 0;
    for (const auto& bc : game->GetBoard().Cells()) occupied += bc->IsFree() ? 0 : 1;
    if (drawnCells != occupied)
        problems.push_back(
            engine::Format("{0} cells drawn on the board, {1} occupied", drawnCells, occupied));

    if (const PocketView* pocket = display.GetPocketView()) {
        const auto& figures = game->GetPocket().Figures();
        const auto& views = pocket->FigureViews();
        if (figures.size() != views.size())
            problems.push_back(
                engine::Format("pocket holds {0} figures, the row shows {1}", figures.size(), views.size()));
        // Equal sizes don't prove a match, so each figure is also asked for its own view.
        for (const auto& f : figures)
            if (!dynamic_cast<FigureView*>(f->View()))
                problems.push_back(engine::Format("pocket figure {0} has no view", f->Id()));
    }
    if (Scores* s = game->GetScores()) {
        const ScoresView* sv = display.GetScoresView();
        engine::Text* t = sv ? sv->CurrentText() : nullptr;
        // Compared as text, so a score of 120 must read exactly "120", with no separators or
        // label.
        if (!t || t->GetText() != std::to_string(s->CurrentScore))
            problems.push_back(engine::Format("score shows {0}, model has {1}", t ? t->GetText() : "nothing",
                                              s->CurrentScore));
    }
    if (const auto* tasks = game->Tasks()) {
        for (const auto& t : *tasks) {
            auto* tv = dynamic_cast<TaskView*>(t->View());
            if (!tv) {
                problems.push_back(engine::Format("task {0} has no view", t->Id));
                continue;
            }
            // A task view without a marker object counts as showing "not complete", which is a
            // mismatch only once the task is complete.
            const bool completeShown = tv->CompleteGO() && tv->CompleteGO()->ActiveSelf();
            if (completeShown != t->IsComplete())
                problems.push_back(engine::Format("task {0} complete marker differs", t->Id));
            // The count is compared only while the task is open; what a completed task's text says
            // is not checked.
            if (!t->IsComplete() && tv->CountText() &&
                tv->CountText()->GetText() != engine::Format("{0}/{1}", t->CountCollect, t->CountMax))
                problems.push_back(engine::Format("task {0} shows {1}", t->Id, tv->CountText()->GetText()));
        }
    }
    return problems;
}

}  // namespace tavik::mirrun
