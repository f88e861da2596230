#pragma once
// AutoPlay: a bot that plays rounds through real pointer events on the real views, for
// `mirrun --autoplay N`.
//
// Use, once per frame before Engine::Step:
//   input.pointers += bot.NextInput(input.screenSize);    // screen pixels, mouse pointer (-1)
//   if (bot.IsDone()) stop;
// The bot finds the round display (MirrunRoundDisplay) in the open scenes. Each drop: it picks a
// pocket figure and a board cell where the rules accept the figure (never a refused place): at
// random (Skill::Random), or the best drop of the GreedyPlayer (Skill::Greedy plans the whole
// pocket, Skill::OneFigure one figure at a time; mirrun/rules/GreedyPlayer.h). It then
// presses the figure's first cell in the pocket, drags, waits until the figure has grown to
// board size and the lift has settled, moves the finger so the first cell lies over the chosen
// board cell, releases, and waits for the animations. When the round has ended it waits for the
// clearing animations, compares what the views show with the model, prints one line, and asks
// for the next round through `startNextRound` (the app loads scene 3 again, for instance). It is
// done after `rounds` rounds, or when no next round comes (startNextRound unset or 20 s without a
// new round).
//
// Output line: "autoplay round 1: kind=endless score=120 drops=23 lines=4 result=Lose views=ok"
// (levels: "kind=level tasks=3/5,5/5"); a mismatch reads "views=mismatch(<first problem>)".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/DropChooser.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerInput.h"

namespace tavik::mirrun {

class Figure;
class MirrunGame;
class MirrunRoundDisplay;

class AutoPlay {
public:
    using Skill = DropSkill;

    struct Options {
        int rounds = 1;
        Skill skill = Skill::Random;
        // Called when a round has been reported and more are wanted, with the number of rounds
        // played so far. Should start a fresh round (a new MirrunGame on a display).
        std::function<void(int roundsPlayed)> startNextRound;
        // Where the round lines go (default: stdout).
        std::function<void(const std::string&)> print;
        // Upper bound of drops in one round, so a round that never ends still ends the run.
        int maxDropsPerRound = 2000;
    };

    struct RoundReport {
        std::string kind;
        std::string result;
        int drops = 0;
        int lines = 0;
        int refused = 0;
        int score = 0;
        std::string tasks;
        std::vector<std::string> mismatches;
        std::string Line(int number) const;
        // How the round ended, as the line reports it: result, score, tasks and what the views
        // show against the model (`display` may be null); "gone" without a round.
        void Finish(const MirrunGame* game, const MirrunRoundDisplay* display);
    };

    explicit AutoPlay(Options options);
    ~AutoPlay();

    // The pointer events for the coming frame (often none).
    std::vector<engine::PointerInput> NextInput(engine::Vec2Int screenSize);
    bool IsDone() const { return _state == State::Done; }
    // In a round, after a drop has settled and before the next press.
    bool IsBetweenDrops() const { return _state == State::Settle; }
    const std::vector<RoundReport>& Reports() const { return _reports; }
    // Rounds with a refused drop or a views mismatch.
    int FailedRounds() const;

    // The bots' default for Options::print: the line on stdout, flushed.
    static void PrintLine(const std::string& line);

    // The differences between the views of `display` and its round's model (empty: they agree).
    // Meant for a moment without running animations.
    static std::vector<std::string> CheckViews(const MirrunRoundDisplay& display);

private:
    enum class State { FindRound, Settle, Pressed, Growing, Aiming, Released, Ending, WaitNextRound, Done };

    bool ChooseMove();
    void BeginRound(MirrunRoundDisplay* display);
    void EndRound();
    engine::Vec2 FirstCellWorld() const;
    engine::Vec2 ToScreen(engine::Vec2 world) const;

    Options _options;
    State _state = State::FindRound;
    int _wait = 0;  // frames to wait before the state acts
    int _framesInState = 0;
    engine::Ref<MirrunRoundDisplay> _display;
    std::weak_ptr<MirrunGame> _game;
    std::weak_ptr<Figure> _figure;
    engine::Vec2Int _target{};
    engine::Vec2 _finger{};  // screen pixels
    engine::Vec2Int _screen{540, 960};
    engine::Connection _onLines;
    DropChooser _chooser;
    RoundReport _current;
    std::vector<RoundReport> _reports;
    int _aimSteps = 0;
};

}  // namespace tavik::mirrun
