/*
 * Builds small configurations and levels for round tests and turns what a round does into plain
 * values that can be compared. The configuration helpers start from the built-in setup and replace
 * only what a test needs to control. The event recorder subscribes to a game and its pocket, so it
 * has to be attached before the moves it should record. Its handlers point back to the recorder,
 * which must stay in place and alive while the game can still raise events.
 */
#pragma once
// Configurations and helpers for the puzzle round tests.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/round/MirrunGameConfigJson.h"
#include "mirrun/rules/HexGrids.h"
#include "support/RoundBot.h"

namespace roundtest {

using engine::Vec2Int;
using tavik::GameEndReasonType;
using tavik::GameStateType;
using tavik::OrderAssetType;
using tavik::mirrun::LevelModel;
using tavik::mirrun::MirrunGame;
using tavik::mirrun::MirrunGameConfig;
using tavik::mirrun::TargetModel;

// The built-in configuration (side-5 hexagon, standard shapes, pocket of 3), optionally changed.
inline std::shared_ptr<MirrunGameConfig> DefaultConfig() {
    return tavik::mirrun::MirrunGameConfigJson::MakeDefault();
}

// Everything not passed in keeps its default. The given shapes replace the standard ones entirely:
// one single-cell shape with a pocket of 1 makes the next figure predictable.
inline std::shared_ptr<MirrunGameConfig> ConfigWith(tavik::HexBoardConfig board,
                                                    std::vector<tavik::HexBoardConfig> figures,
                                                    int pocket = 3) {
    auto config = DefaultConfig();
    config->_board = std::move(board);
    config->_figures = std::move(figures);
    config->_countFiguresInPocket = pocket;
    return config;
}

inline tavik::HexBoardConfig SingleCellShape() {
    const Vec2Int cell[] = {{0, 0}};
    return tavik::HexGrids::MakeGrid(cell);
}

// No board is set, so the round plays on the configured one.
inline LevelModel Level(std::vector<TargetModel> targets) {
    LevelModel level;
    level._t = std::move(targets);
    return level;
}

// Records the round's events as text lines.
struct RoundEvents {
    std::vector<std::string> lines;
    void Attach(MirrunGame& game) {
        game.OnEndGame.Add([this](GameStateType s, GameEndReasonType r) {
            lines.push_back("end " + std::string(tavik::ToString(s)) + " " + std::string(tavik::ToString(r)));
        });
        // The pocket is counted while the event is being raised, so the line tells whether the
        // figure had already left it or a refill had come.
        game.OnFigureConnectToBoard.Add([this, &game](tavik::mirrun::Figure& f) {
            lines.push_back("connect " + std::to_string(f.Id()) +
                            " pocket=" + std::to_string(game.GetPocket().Figures().size()));
        });
        game.OnFigureToPocket.Add(
            [this](tavik::mirrun::Figure& f) { lines.push_back("to pocket " + std::to_string(f.Id())); });
        game.OnFigureTouch.Add(
            [this](tavik::mirrun::Figure& f) { lines.push_back("touch " + std::to_string(f.Id())); });
        game.OnReborn.Add([this] { lines.push_back("reborn"); });
        game.GetPocket().OnAddedFigure.Add(
            [this](tavik::mirrun::Figure& f) { lines.push_back("added " + std::to_string(f.Id())); });
    }
    // Matches only at the start of a line, so "to" counts both "to pocket 3" and "touch 3"; an
    // empty prefix counts every line.
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

// Whether each pocket figure carries a target.
inline std::vector<bool> TargetPattern(const tavik::mirrun::Pocket& pocket) {
    // Entries follow the pocket's order, and one targeted cell is enough: a plain figure followed
    // by a targeted one gives {false, true}.
    std::vector<bool> pattern;
    for (const auto& f : pocket.Figures()) {
        bool has = false;
        for (const auto& c : f->Cells()) has = has || c->GetTarget();
        pattern.push_back(has);
    }
    return pattern;
}

}  // namespace roundtest
