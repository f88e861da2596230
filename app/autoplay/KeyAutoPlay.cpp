/*
 * Plays rounds by asking for one key at a time, as a state machine that Tick advances each frame.
 * Ask publishes a key, the caller fetches it through Wanted and delivers it, and the engine's key
 * event clears it; until then Tick only counts the wait. A drop goes through Settle, Picking,
 * Aiming and Released and back to Settle, with DropChooser naming the figure and cell and
 * CursorPath the keys to get there. When play stops, EndRound reports the round and either asks
 * for the next one or finishes. Waits are counted in ticks, so Tick must run once per frame.
 */
#include "app/autoplay/KeyAutoPlay.h"

#include <deque>
#include <map>

#include "core/scenes/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "menus/MenusService.h"
#include "menus/type1/TutorialMenu.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/views/FigureKeyControl.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/PocketView.h"

namespace tavik::mirrun {

namespace {

constexpr int kKeyGapFrames = 3;    // after a key arrived, before the next is asked for
constexpr int kMenuGapFrames = 30;  // between the keys that leave the main menu
constexpr int kSettleFrames = 8;    // between drops, after the pocket stopped moving
constexpr int kPickFrames = 12;     // the figure comes onto the board
constexpr int kReleaseFrames = 18;  // the drop's cells fly in
constexpr int kEndingFrames = 150;  // cleared cells finish their animation
// How long a requested key may stay outstanding before the bot stops: ten seconds at 60 frames per
// second.
constexpr int kKeyTimeoutFrames = 600;
// How long the search for a round may last, counted from entering the state: twenty seconds at 60
// frames per second.
constexpr int kNextRoundFrames = 1200;

// CursorPath tries the steps in this order, so it decides which of several equally short paths is
// taken.
constexpr KeyAction kSteps[] = {KeyAction::Up,       KeyAction::Down,     KeyAction::Left,
                                KeyAction::Right,    KeyAction::UpLeft,   KeyAction::UpRight,
                                KeyAction::DownLeft, KeyAction::DownRight};

// The names must match the ones the engine's key event reports, because Tick recognises an arrived
// key by comparing the strings.
std::string KeyOf(KeyAction a, bool pad) {
    switch (a) {
    case KeyAction::Up: return pad ? "Pad Up" : "Up";
    case KeyAction::Down: return pad ? "Pad Down" : "Down";
    case KeyAction::Left: return pad ? "Pad Left" : "Left";
    case KeyAction::Right: return pad ? "Pad Right" : "Right";
    case KeyAction::UpLeft: return pad ? "Stick Up Left" : "Q";
    case KeyAction::UpRight: return pad ? "Stick Up Right" : "E";
    case KeyAction::DownLeft: return pad ? "Stick Down Left" : "A";
    case KeyAction::DownRight: return pad ? "Stick Down Right" : "D";
    case KeyAction::Submit: return pad ? "Pad A" : "Return";
    case KeyAction::Back: return pad ? "Pad B" : "Escape";
    case KeyAction::Next: return pad ? "Pad RB" : "Tab";
    default: return {};
    }
}

// Scaling counts as well as moving. Without a pocket view there is nothing to wait for, and the
// answer is false.
bool PocketMoving(const MirrunRoundDisplay& display) {
    if (PocketView* pocket = display.GetPocketView())
        for (const auto& v : pocket->FigureViews())
            if (v && (v->IsMoving() || v->IsScaling())) return true;
    return false;
}

}  // namespace

// The chooser reads the skill from the member because the argument has been moved from by then;
// this needs _options to be declared before _chooser.
KeyAutoPlay::KeyAutoPlay(Options options) : _options(std::move(options)), _chooser(_options.skill) {
    if (!_options.print) _options.print = AutoPlay::PrintLine;
    // With no rounds to play the bot is done before its first tick and asks for no key.
    if (_options.rounds <= 0) _state = State::Done;
}

KeyAutoPlay::~KeyAutoPlay() = default;

// A round counts once however many things went wrong in it. Any result other than a win counts
// too, so a lost level is a failed round even with every drop accepted.
int KeyAutoPlay::FailedRounds() const {
    int n = 0;
    for (const auto& r : _reports) n += (r.refused > 0 || !r.mismatches.empty() || r.result != "Win") ? 1 : 0;
    return n;
}

std::optional<KeyAutoPlay::Request> KeyAutoPlay::Wanted() const {
    if (_asked.empty()) return std::nullopt;
    return Request{_serial, _asked};
}

void KeyAutoPlay::Ask(std::string key) {
    _asked = std::move(key);
    _askedFrames = 0;
    // Two requests for the same key differ only by this number. A path of Up, Up needs it, or the
    // caller would take the second for a repeat of the first.
    ++_serial;
}

// Replaces any wait still set, so a caller that wants its own pause in the new state passes it
// here or sets _wait afterwards.
void KeyAutoPlay::Go(State state, int wait) {
    _state = state;
    _wait = wait;
    _framesInState = 0;
}

// Returns the shortest list of keys from one cell to the other. The list is empty both when the
// cursor is already there and when the cell cannot be reached; Aiming then drops at once from
// where the cursor stands.
std::vector<std::string> KeyAutoPlay::CursorPath(const FigureKeyControl& keys, engine::Vec2Int from,
                                                 engine::Vec2Int to, bool pad) {
    // Breadth first over the cells the cursor can reach, with the round's own steps.
    auto less = [](engine::Vec2Int a, engine::Vec2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    // Holds, for each cell reached, the cell before it and the step between them; it also marks
    // cells as visited. The start points to itself, and its action is not read because the walk
    // back stops there.
    std::map<engine::Vec2Int, std::pair<engine::Vec2Int, KeyAction>, decltype(less)> came(less);
    std::deque<engine::Vec2Int> open{from};
    came.emplace(from, std::make_pair(from, KeyAction::Submit));
    while (!open.empty() && !came.count(to)) {
        const engine::Vec2Int c = open.front();
        open.pop_front();
        for (KeyAction a : kSteps) {
            std::optional<engine::Vec2Int> n = keys.Step(c, a);
            if (!n || came.count(*n)) continue;
            came.emplace(*n, std::make_pair(c, a));
            open.push_back(*n);
        }
    }
    std::vector<std::string> path;
    if (!came.count(to)) return path;
    // Walks back from the goal, putting each key in front. If Down and then Right led there, Right
    // is found first and Down is inserted before it, giving Down, Right.
    for (engine::Vec2Int c = to; !(c == from);) {
        const auto& [prev, action] = came.at(c);
        path.insert(path.begin(), KeyOf(action, pad));
        c = prev;
    }
    return path;
}

// Only records the choice. The figure is held weakly, so the states that use it later lock it
// again and must allow for it being gone.
bool KeyAutoPlay::ChooseMove() {
    std::shared_ptr<MirrunGame> game = _game.lock();
    if (!game) return false;
    const std::optional<DropChooser::Drop> drop = _chooser.Choose(*game);
    if (!drop) return false;
    _figure = drop->figure;
    _target = drop->cell;
    return true;
}

void KeyAutoPlay::BeginRound() {
    std::shared_ptr<MirrunGame> game = _display ? _display->GetGame() : nullptr;
    _game = game;
    // A fresh report for each round; the line handler below adds to this same object, so it is
    // cleared before the handler is connected.
    _current = {};
    _current.kind = game && game->GetOrderType() == OrderAssetType::Infinity ? "endless" : "level";
    if (game) {
        _chooser.BeginRound(*game);
        _onLines =
            game->GetBoard().OnCompleteLines.Connect([this](const std::vector<const BoardLine*>& lines) {
                // The event brings all lines completed together, so a drop that clears two adds 2.
                _current.lines += static_cast<int>(lines.size());
            });
    }
    Go(State::Settle, kSettleFrames);
}

void KeyAutoPlay::Tick() {
    // The engine's key event lives with the engine, which may not exist yet when the bot is made.
    if (!_onKey.IsConnected())
        _onKey = engine::Input::KeyPressed().Connect([this](const std::string& key) {
            // Other keys, such as those of someone typing into the window, do not count as the
            // answer.
            if (!_asked.empty() && key == _asked) {
                _asked.clear();
                // Keeps a longer pause the state has already set: 12 frames stay 12, while the 0
                // between aiming keys becomes 3.
                _wait = std::max(_wait, kKeyGapFrames);
            }
        });
    ++_framesInState;
    if (!_asked.empty()) {
        // Waiting for the key to arrive.
        if (++_askedFrames > kKeyTimeoutFrames) {
            engine::Log::Warning("KeyAutoPlay: the key '" + _asked + "' never arrived; stopping");
            _asked.clear();
            Go(State::Done, 0);
        }
        return;
    }
    // Reached only when no key is outstanding, so a pause set together with a key begins once that
    // key has arrived.
    if (_wait > 0) {
        --_wait;
        return;
    }
    const bool pad = _options.pad;
    std::shared_ptr<MirrunGame> game = _game.lock();
    MirrunRoundDisplay* display = _display.Get();
    FigureKeyControl* keys = _keys.Get();

    // The round's tutorial page, whenever it shows: closed with the back key.
    if (_state != State::Menu && _state != State::Done) {
        auto* tutorial = engine::GameObject::FindFirstObjectOfType<menus::type1::TutorialMenu>();
        if (tutorial && tutorial->GetGameObject()->ActiveInHierarchy()) {
            // While the page is still active but already hiding, no second key is asked for; the
            // bot just waits and looks again.
            if (tutorial->IsShow()) Ask(KeyOf(KeyAction::Back, pad));
            _wait = kMenuGapFrames;
            return;
        }
    }

    switch (_state) {
    case State::Done: break;
    case State::Menu:
    case State::FindRound:
    case State::WaitNextRound: {
        MirrunRoundDisplay* found = engine::GameObject::FindFirstObjectOfType<MirrunRoundDisplay>();
        std::shared_ptr<MirrunGame> g = found ? found->GetGame() : nullptr;
        auto* control = found ? found->GetGameObject()->GetComponent<FigureKeyControl>() : nullptr;
        // After a finished round its display may still be found, so WaitNextRound accepts only a
        // game other than the last one. The first round has no such condition.
        if (g && control && (_state != State::WaitNextRound || g != game)) {
            _display = found;
            _keys = control;
            BeginRound();
            break;
        }
        // The key goes out only when no round display exists, the loading scene is gone and some
        // menu is on top, so it is not spent on a screen that is about to change. It is asked for
        // again on later passes until a round appears.
        if (_state == State::Menu && !found &&
            !engine::SceneManager::GetSceneByName(SceneLoader::SCENE_LOADER_NAME) &&
            menus::MenusService::Instance() && menus::MenusService::Instance()->TopMenu()) {
            Ask(KeyOf(KeyAction::Submit, pad));  // shows the focus, then presses the play button
            _wait = kMenuGapFrames;
            break;
        }
        if (_framesInState > kNextRoundFrames) {
            engine::Log::Warning("KeyAutoPlay: no round to play; stopping");
            Go(State::Done, 0);
        }
        break;
    }
    case State::Settle: {
        if (!display || !game || !keys) {
            Go(State::WaitNextRound, 0);
            break;
        }
        // The drop limit ends a round that would otherwise go on and on, as an endless one can.
        // The wait lets the board come to rest before the report compares it.
        if (game->GameState != GameStateType::Play || _current.drops >= _options.maxDropsPerRound) {
            Go(State::Ending, kEndingFrames);
            break;
        }
        // Stays in Settle and looks again next tick; a figure picked while the pocket moves might
        // not be the one chosen.
        if (!keys->IsActive() || PocketMoving(*display)) break;
        if (!ChooseMove()) {
            // Having no drop is not taken as the end at once: the choice is tried again until more
            // than 120 frames have passed in this state, in case the pocket or the round's state
            // still changes.
            if (_framesInState > 120) Go(State::Ending, 0);
            break;
        }
        PocketView* pocket = display->GetPocketView();
        std::shared_ptr<Figure> figure = _figure.lock();
        auto* view = figure ? dynamic_cast<FigureView*>(figure->View()) : nullptr;
        if (!pocket || !view) break;
        const auto& views = pocket->FigureViews();
        // The position among the pocket's views decides which keys pick the figure; a view not
        // found there leaves the state unchanged for another try.
        int index = -1;
        for (size_t i = 0; i < views.size(); ++i)
            if (views[i].Get() == view) index = static_cast<int>(i);
        if (index < 0) break;
        if (pad) {
            // The pad has no key per figure, so it steps along: for index 2 it sends Submit now
            // and Next twice in Picking.
            _cycles = index;
            Ask(KeyOf(KeyAction::Submit, true));  // takes the first figure
        } else {
            // Number keys go by slot, counted from 1. If the second view sits in slot 2, index 1
            // gives the key 3.
            const int slot = pocket->SlotCount() > 0 ? pocket->Slots()[static_cast<size_t>(index)] : index;
            Ask(std::to_string(slot + 1));
        }
        Go(State::Picking, kPickFrames);
        break;
    }
    case State::Picking: {
        if (_cycles > 0) {
            --_cycles;
            Ask(KeyOf(KeyAction::Next, true));
            _wait = kPickFrames;
            break;
        }
        std::shared_ptr<Figure> figure = _figure.lock();
        auto* view = figure ? dynamic_cast<FigureView*>(figure->View()) : nullptr;
        // Checked before any steering, since keys aimed for this figure would put another one in
        // the wrong place. The drop has not been counted yet, so choosing again leaves the report
        // unchanged.
        if (!keys || !view || keys->Held() != view) {
            engine::Log::Warning("KeyAutoPlay: the figure was not picked; choosing again");
            Go(State::Settle, kSettleFrames);
            break;
        }
        // Starts from where the cursor is now, after the pick has placed it. The goal is where the
        // cursor must stand for the figure's first cell to land on the target.
        _queue = CursorPath(*keys, keys->Cursor(), FigureKeyControl::CursorForFirstCell(*view, _target), pad);
        Go(State::Aiming, 0);
        break;
    }
    case State::Aiming:
        if (!_queue.empty()) {
            Ask(_queue.front());
            // One key leaves the queue per pass; the next follows after it has arrived and the key
            // gap is over.
            _queue.erase(_queue.begin());
            break;
        }
        ++_current.drops;
        Ask(KeyOf(KeyAction::Submit, pad));
        Go(State::Released, kReleaseFrames);
        break;
    case State::Released: {
        std::shared_ptr<Figure> f = _figure.lock();
        if (f && game)
            for (const auto& p : game->GetPocket().Figures())
                if (p == f) {
                    ++_current.refused;
                    engine::Log::Warning(
                        engine::Format("KeyAutoPlay: drop {0} of figure {1} at ({2}, {3}) was refused",
                                       _current.drops, f->Id(), _target.x, _target.y));
                }
        _figure.reset();
        Go(State::Settle, kSettleFrames);
        break;
    }
    case State::Ending: EndRound(); break;
    }
}

// Closes the report and decides what follows. The game or display may already be gone, in which
// case Finish is given null.
void KeyAutoPlay::EndRound() {
    _current.Finish(_game.lock().get(), _display.Get());
    // Disconnected so that lines cleared on the old board afterwards are not added to the report.
    _onLines.Disconnect();
    _reports.push_back(_current);
    _options.print(_current.Line(static_cast<int>(_reports.size())) +
                   (_options.pad ? " input=pad" : " input=keys"));
    // Taken after the report is stored, so the first round gives 1, which is also the number in
    // its printed line.
    const int played = static_cast<int>(_reports.size());
    if (played >= _options.rounds || !_options.startNextRound) {
        Go(State::Done, 0);
        return;
    }
    // The state changes before the callback, which may start the next round at once. _game keeps
    // the old round, so that WaitNextRound can tell the new one from it.
    Go(State::WaitNextRound, 0);
    _options.startNextRound(played);
}

}  // namespace tavik::mirrun
