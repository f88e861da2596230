/*
 * Reads a round through its display and writes it as JSON: the board from the game's cells, the
 * pocket from the figure views, then score and tasks where the game has them. Rules state comes
 * from the game and positions come from the views, so a script can aim at what is on screen. The
 * overload without a display looks one up and hands it on, null included.
 */
#include "app/dump/RoundDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/views/BoardView.h"
#include "mirrun/views/CellView.h"
#include "mirrun/views/FigureView.h"
#include "mirrun/views/MirrunRoundDisplay.h"
#include "mirrun/views/PocketView.h"
#include "mirrun/views/TasksView.h"

namespace tavik::mirrun {

namespace {

// The return after the switch catches a value outside the four named states.
const char* StateName(GameStateType s) {
    switch (s) {
    case GameStateType::Play: return "Play";
    case GameStateType::Win: return "Win";
    case GameStateType::Lose: return "Lose";
    case GameStateType::Wrong: return "Wrong";
    }
    return "Wrong";
}

nlohmann::json Point(engine::Vec2 p) { return nlohmann::json::array({p.x, p.y}); }

}  // namespace

void WriteRoundViewsDump(nlohmann::json& out) {
    WriteRoundViewsDump(engine::GameObject::FindFirstObjectOfType<MirrunRoundDisplay>(), out);
}

void WriteRoundViewsDump(const MirrunRoundDisplay* display, nlohmann::json& out) {
    out = nlohmann::json::object();
    // A display that has no game yet ends up in the same "none" branch as a missing display. The
    // shared pointer keeps the game alive while its cells and tasks are read.
    std::shared_ptr<MirrunGame> game = display ? display->GetGame() : nullptr;
    if (!game) {
        out["state"] = "none";
        return;
    }
    out["kind"] = game->GetOrderType() == OrderAssetType::Infinity ? "endless" : "level";
    out["state"] = StateName(game->GameState);

    nlohmann::json board = nlohmann::json::array();
    const BoardView* boardView = display->GetBoardView();
    for (const auto& bc : game->GetBoard().Cells()) {
        nlohmann::json c;
        c["index"] = nlohmann::json::array({bc->Index().x, bc->Index().y});
        c["state"] = bc->IsFree() ? "free" : "occupied";
        c["selected"] = bc->IsSelected();
        if (Cell* cell = bc->GetCell())
            if (Target* t = cell->GetTarget()) c["target"] = t->Id();
        // Without a board view the center is written as [0, 0], so the key is present for each
        // cell.
        c["center"] = Point(boardView ? boardView->CellWorldPosition(bc->Index()) : engine::Vec2{});
        board.push_back(std::move(c));
    }
    out["board"] = std::move(board);

    nlohmann::json pocket = nlohmann::json::array();
    if (const PocketView* pv = display->GetPocketView()) {
        for (const auto& ref : pv->FigureViews()) {
            FigureView* fv = ref.Get();
            Figure* figure = fv ? fv->GetFigure() : nullptr;
            // Views without a figure are skipped, so an entry's position in "pocket" need not
            // equal its position among the figure views.
            if (!figure) continue;
            nlohmann::json f;
            f["id"] = figure->Id();
            f["cells"] = figure->Cells().size();
            nlohmann::json grid = nlohmann::json::array();
            // The indices come from the figure's own cells, not the board's: one [x, y] pair per
            // cell, in the order of Cells().
            for (const auto& c : figure->Cells())
                grid.push_back(nlohmann::json::array({c->Index().x, c->Index().y}));
            f["grid"] = std::move(grid);
            // Stays [0, 0] when the figure has no cell view to measure.
            engine::Vec2 first{};
            if (!fv->CellViews().empty())
                if (CellView* cv = fv->CellViews().front().Get()) first = cv->GetTransform()->WorldPosition();
            f["firstCell"] = Point(first);
            pocket.push_back(std::move(f));
        }
    }
    out["pocket"] = std::move(pocket);

    // "score" and "tasks" are left out altogether, not written empty, when the game returns null
    // for them.
    if (Scores* s = game->GetScores())
        out["score"] = {{"current", s->CurrentScore}, {"best", s->MaxScore}, {"combo", s->Combo}};
    if (const auto* tasks = game->Tasks()) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& t : *tasks) {
            nlohmann::json j{{"id", t->Id},
                             {"collected", t->CountCollect},
                             {"needed", t->CountMax},
                             {"complete", t->IsComplete()}};
            // The cast gives null for a missing view or one of another type, and the task is then
            // listed without "text".
            if (auto* tv = dynamic_cast<TaskView*>(t->View()))
                if (engine::Text* text = tv->CountText()) j["text"] = text->GetText();
            list.push_back(std::move(j));
        }
        out["tasks"] = std::move(list);
    }
}

}  // namespace tavik::mirrun
