/*
 * Turns a level round into a compact JSON text and checks such a text before a round is rebuilt
 * from it. Of copies the state into plain values, Write serializes them, and Read parses the text
 * and compares its members with the configuration, board and tasks given. Read stops at the first
 * thing that does not fit and returns the reason, so a caller gets a whole save or none. The order
 * of its checks matters: the figure count is read before the pocket, whose ids are bounded by it.
 */
#include "mirrun/round/RoundSave.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/round/MirrunGameConfig.h"
#include "mirrun/round/Task.h"
#include "mirrun/rules/Board.h"

namespace tavik::mirrun {

namespace {

using Json = nlohmann::json;

// An integer member of an array entry, within [lo, hi]; none otherwise.
std::optional<int32_t> Int(const Json& a, size_t i, int64_t lo, int64_t hi) {
    // Entries come from stored text, so their shape is tested before indexing. A short entry gives
    // none here; callers compare the size as well to refuse a long one.
    if (!a.is_array() || i >= a.size() || !a[i].is_number_integer()) return std::nullopt;
    // Held in 64 bits so that the range is checked before narrowing: 3000000000 is refused, not
    // wrapped to a negative number.
    const int64_t v = a[i].get<int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int32_t>(v);
}

constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();

}  // namespace

RoundSave RoundSave::Of(const MirrunGame& game) {
    RoundSave s;
    // The cast only reaches the accessor; nothing here changes the board.
    auto& board = const_cast<MirrunGame&>(game).GetBoard();
    s.boardCells = static_cast<int32_t>(board.Cells().size());
    s.nextFigureId = game.NextFigureId();
    for (const auto& bc : board.Cells()) {
        const Cell* c = bc->GetCell();
        if (!c) continue;
        s.cells.push_back(CellState{bc->Index(), c->FigureId(), c->GetTarget() ? c->GetTarget()->Id() : -1});
    }
    Pocket& pocket = const_cast<MirrunGame&>(game).GetPocket();
    for (const auto& f : pocket.Figures()) {
        FigureState fs{.grid = game.GridOf(*f), .id = f->Id(), .slot = pocket.SlotOf(f->Id())};
        for (size_t k = 0; k < f->Cells().size(); ++k)
            if (const Target* t = f->Cells()[k]->GetTarget()) {
                fs.targetCell = static_cast<int32_t>(k);
                fs.target = t->Id();
            }
        s.pocket.push_back(fs);
    }
    // A round without a task list leaves tasks empty, which Read accepts only against an empty
    // task list.
    if (const auto* tasks = game.Tasks())
        for (const auto& t : *tasks) s.tasks.push_back(TaskState{t->Id, t->CountCollect});
    // Unused hints are dropped, so a round that used none writes no "hints" member.
    for (const auto& [name, uses] : game.HintUseCounts())
        if (uses > 0) s.hints.push_back(HintState{name, uses});
    return s;
}

std::string RoundSave::Write() const {
    Json j = Json::object();
    j["v"] = Version;
    j["board"] = boardCells;
    j["next"] = nextFigureId;
    // Json::array() keeps an empty list as [] rather than null, which Read would refuse. A cell at
    // (2,3) of figure 5 without a target becomes [2,3,5,-1].
    Json cellsJson = Json::array();
    for (const CellState& c : cells) cellsJson.push_back({c.index.x, c.index.y, c.figureId, c.target});
    j["cells"] = std::move(cellsJson);
    Json pocketJson = Json::array();
    for (const FigureState& f : pocket) pocketJson.push_back({f.grid, f.id, f.slot, f.targetCell, f.target});
    j["pocket"] = std::move(pocketJson);
    Json tasksJson = Json::array();
    for (const TaskState& t : tasks) tasksJson.push_back({t.id, t.collected});
    j["tasks"] = std::move(tasksJson);
    if (!hints.empty()) {
        Json hintsJson = Json::array();
        for (const HintState& h : hints) hintsJson.push_back({h.className, h.uses});
        j["hints"] = std::move(hintsJson);
    }
    return j.dump();
}

RoundSaveRead RoundSave::Read(std::string_view text, const MirrunGameConfig& config, const Board& board,
                              const std::vector<std::shared_ptr<Task>>& tasks) {
    auto fail = [](std::string why) { return RoundSaveRead{std::nullopt, std::move(why)}; };
    if (engine::HoldsNulByte(text)) return fail("not a JSON text");
    // With exceptions off, malformed text gives a discarded value instead of throwing.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto member = [&j](const char* name) -> const Json* {
        auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    };
    const Json* v = member("v");
    if (!v || !v->is_number_integer() || v->get<int64_t>() != Version) return fail("another version");
    RoundSave s;
    const Json* boardJson = member("board");
    const int64_t boardCells = static_cast<int64_t>(board.Cells().size());
    // Only the number of cells is compared here; a board of the same size but another outline is
    // noticed below, when a stored cell is not on it.
    if (!boardJson || !boardJson->is_number_integer() || boardJson->get<int64_t>() != boardCells)
        return fail("another board");
    s.boardCells = static_cast<int32_t>(boardCells);
    const Json* next = member("next");
    if (!next || !next->is_number_integer() || next->get<int64_t>() < 0 || next->get<int64_t>() > kIntMax)
        return fail("a bad figure count");
    s.nextFigureId = static_cast<int32_t>(next->get<int64_t>());

    auto isTaskKind = [&tasks](int32_t id) {
        return std::any_of(tasks.begin(), tasks.end(), [id](const auto& t) { return t && t->Id == id; });
    };
    const Json* cellsJson = member("cells");
    // The size limit comes before the loop and keeps the pairwise search for duplicates short: 61
    // cells need at most 1830 comparisons.
    if (!cellsJson || !cellsJson->is_array() || static_cast<int64_t>(cellsJson->size()) > boardCells)
        return fail("a bad cell list");
    for (const Json& e : *cellsJson) {
        const auto x = Int(e, 0, kIntMin, kIntMax), y = Int(e, 1, kIntMin, kIntMax);
        const auto f = Int(e, 2, 0, kIntMax), t = Int(e, 3, -1, kIntMax);
        if (!x || !y || !f || !t || e.size() != 4) return fail("a bad cell");
        const engine::Vec2Int index{*x, *y};
        if (!board.GetCell(index)) return fail("a cell off the board");
        if (std::any_of(s.cells.begin(), s.cells.end(), [&](const CellState& c) { return c.index == index; }))
            return fail("a cell twice");
        if (*t >= 0 && !isTaskKind(*t)) return fail("a target no task collects");
        s.cells.push_back(CellState{index, *f, *t});
    }

    const Json* pocketJson = member("pocket");
    const int64_t pocketSize = config.CountFiguresInPocket();
    const int64_t grids = static_cast<int64_t>(config.Figures().size());
    if (!pocketJson || !pocketJson->is_array() || static_cast<int64_t>(pocketJson->size()) > pocketSize)
        return fail("a bad pocket");
    for (const Json& e : *pocketJson) {
        // With next at 27 the highest id allowed is 26. An upper bound can be -1, when no figures
        // are configured or next is 0; the range is then empty and a pocket entry is refused.
        const auto g = Int(e, 0, 0, grids - 1), id = Int(e, 1, 0, s.nextFigureId - 1);
        const auto slot = Int(e, 2, 0, pocketSize - 1), tc = Int(e, 3, -1, kIntMax),
                   t = Int(e, 4, -1, kIntMax);
        if (!g || !id || !slot || !tc || !t || e.size() != 5) return fail("a bad pocket figure");
        for (const FigureState& other : s.pocket) {
            if (other.id == *id) return fail("a figure twice");
            if (other.slot == *slot) return fail("a pocket slot twice");
        }
        const int64_t figureCells = static_cast<int64_t>(
            config.Figures()[static_cast<size_t>(*g)].GetIndexesForName(BoardConfig::FillName).size());
        // A figure of 4 cells takes target cells 0 to 3; -1 passes here as no target.
        if (*tc >= figureCells) return fail("a target off its figure");
        // Cell and kind are both set or both -1, so a target cell 2 with kind -1 is refused.
        if ((*tc >= 0) != (*t >= 0) || (*t >= 0 && !isTaskKind(*t))) return fail("a bad figure target");
        s.pocket.push_back(FigureState{*g, *id, *slot, *tc, *t});
    }

    const Json* tasksJson = member("tasks");
    if (!tasksJson || !tasksJson->is_array() || tasksJson->size() != tasks.size()) return fail("other tasks");
    // Tasks are matched by position as well as by id, so the same tasks in another order are
    // refused. A count may equal CountMax, which is a finished task.
    for (size_t i = 0; i < tasks.size(); ++i) {
        const Json& e = (*tasksJson)[i];
        const auto id = Int(e, 0, kIntMin, kIntMax), n = Int(e, 1, 0, tasks[i]->CountMax);
        if (!id || !n || e.size() != 2 || *id != tasks[i]->Id) return fail("other tasks");
        s.tasks.push_back(TaskState{*id, *n});
    }

    // Written by later versions only when a hint was used; older texts have none.
    if (const Json* hintsJson = member("hints")) {
        if (!hintsJson->is_array() || hintsJson->size() > config.Hints.size()) return fail("a bad hint list");
        std::vector<std::string> seen;
        for (const Json& e : *hintsJson) {
            const auto uses = Int(e, 1, 0, kIntMax);
            if (!e.is_array() || e.size() != 2 || !e[0].is_string() || !uses) return fail("a bad hint");
            const std::string& name = e[0].get_ref<const std::string&>();
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) return fail("a hint twice");
            // Noted before the configuration is consulted, so even a name it does not list is
            // refused the second time.
            seen.push_back(name);
            const bool listed = std::any_of(config.Hints.begin(), config.Hints.end(),
                                            [&name](const auto& so) { return so && so->LogicClass == name; });
            if (listed && *uses > 0) s.hints.push_back(HintState{name, *uses});
        }
    }
    return RoundSaveRead{std::move(s), {}};
}

}  // namespace tavik::mirrun
