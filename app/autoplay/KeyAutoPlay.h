#pragma once
// KeyAutoPlay: a bot that plays level rounds with the keyboard or a gamepad alone, for
// `mirrun --autoplay N --autoplay-with keys|pad|typist` and the browser's test.
//
// It never touches the round: it asks for one key at a time (Wanted) and waits until the game has
// received that key (the engine's KeyPressed), however it got there: put into the frame's input,
// sent through SDL as a key or as a virtual game controller, typed by xdotool into a real window
// or by a browser test. From the main menu it presses Return until a round starts (the first
// press shows the focus on the play button, the second presses it); the round's tutorial page is
// closed with the back key. Each drop: it chooses a figure and a place the rules accept (the
// greedy player's choice by default, DropChooser), picks the figure (its slot's
// digit; on a pad A then RB to the next), walks the cursor there by the shortest way over board
// cells (the round's own steps), and drops it. When the round has ended it reports it as the
// pointer bot does (AutoPlay::RoundReport, CheckViews) and asks for the next one.
//
// Call Tick() once per frame (before or during the step). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoPlay.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"

namespace tavik::mirrun {

class FigureKeyControl;
class FigureView;

class KeyAutoPlay {
public:
    struct Options {
        int rounds = 1;
        bool pad = false;  // the gamepad's buttons instead of the keyboard's keys
        DropSkill skill = DropSkill::Greedy;
        // After a round was reported and more are wanted (the number played so far).
        std::function<void(int roundsPlayed)> startNextRound;
        std::function<void(const std::string&)> print;  // default: stdout
        int maxDropsPerRound = 400;
    };
    struct Request {
        uint64_t serial = 0;  // one per key: a request is sent once
        std::string key;      // engine key name ("Left", "Return", "Pad A", "Stick Up Left")
    };

    explicit KeyAutoPlay(Options options);
    ~KeyAutoPlay();

    void Tick();
    // The key the bot waits for now, if any.
    std::optional<Request> Wanted() const;
    bool IsDone() const { return _state == State::Done; }
    const std::vector<AutoPlay::RoundReport>& Reports() const { return _reports; }
    int FailedRounds() const;

    // The keys that walk the round's cursor from `from` to `to` over board cells, by the round's
    // own steps (empty when already there or when no way leads there).
    static std::vector<std::string> CursorPath(const FigureKeyControl& keys, engine::Vec2Int from,
                                               engine::Vec2Int to, bool pad);

private:
    enum class State { Menu, FindRound, Settle, Picking, Aiming, Released, Ending, WaitNextRound, Done };

    void Ask(std::string key);
    bool ChooseMove();
    void BeginRound();
    void EndRound();
    void Go(State state, int wait);

    Options _options;
    State _state = State::Menu;
    int _wait = 0;
    int _framesInState = 0;
    uint64_t _serial = 0;
    std::string _asked;    // the key waited for ("" when none)
    int _askedFrames = 0;  // frames since it was asked for
    engine::Connection _onKey;
    engine::Ref<MirrunRoundDisplay> _display;
    engine::Ref<FigureKeyControl> _keys;
    std::weak_ptr<MirrunGame> _game;
    std::weak_ptr<Figure> _figure;
    engine::Vec2Int _target{};  // the board cell of the figure's first cell
    std::vector<std::string> _queue;
    int _cycles = 0;  // pad: RB presses still to make
    engine::Connection _onLines;
    DropChooser _chooser;
    AutoPlay::RoundReport _current;
    std::vector<AutoPlay::RoundReport> _reports;
};

}  // namespace tavik::mirrun
