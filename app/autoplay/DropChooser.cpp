/*
 * Picks a pocket figure and the board cell for it, by planning or by chance. BeginRound builds the
 * planner's field and player from the round's board and figures; Choose uses them when they exist
 * and the field is usable, and otherwise draws from a list of all legal drops. ChooseGreedy puts
 * the live round into the planner's terms, numbered shapes and task kinds, and turns the chosen
 * move back into a figure and a cell.
 */
#include "app/autoplay/DropChooser.h"

#include <algorithm>
#include <vector>

#include "engine/base/Random.h"
#include "mirrun/round/MirrunGame.h"
#include "mirrun/rules/GreedyPlayer.h"
#include "mirrun/rules/PlayField.h"
#include "mirrun/views/FigureView.h"

namespace tavik::mirrun {

DropChooser::DropChooser(DropSkill skill) : _skill(skill) {}
DropChooser::~DropChooser() = default;

void DropChooser::BeginRound(const MirrunGame& game) {
    // The player was built on the field, so it goes first. With Random both stay null, which is
    // what sends Choose to the random draw.
    _player.reset();
    _field.reset();
    if (_skill == DropSkill::Random) return;
    _field = std::make_unique<PlayField>(const_cast<MirrunGame&>(game).GetBoard());
    std::vector<int> shapes;
    for (const HexBoardConfig& grid : game.Config().Figures())
        shapes.push_back(_field->ShapeOf(*Figure::Create(0, grid)));
    _player = std::make_unique<GreedyPlayer>(*_field, std::move(shapes));
}

std::optional<DropChooser::Drop> DropChooser::ChooseGreedy(MirrunGame& game) {
    // A target counts for the first task of its kind, as the round collects it; the kind is that
    // task's position. A second task of a kind is never completed, so such a round cannot be won.
    const auto* tasks = game.Tasks();
    PlanGoal goal;
    goal.winnable = tasks != nullptr;
    std::vector<int32_t> kindIds;
    if (tasks) {
        for (const auto& task : *tasks) {
            // With task ids 7, 3, 7 the kinds are 0 and 1, and the repeated 7 marks the round as
            // not winnable without taking a number.
            if (std::find(kindIds.begin(), kindIds.end(), task->Id) != kindIds.end()) {
                goal.winnable = false;
                continue;
            }
            // Tasks past the planner's limit get no number; kindOf gives -1 for their targets.
            if (kindIds.size() >= FieldState::MaxKinds) continue;
            // What is still to collect: 10 wanted with 4 collected needs 6, and a task already
            // exceeded needs 0 rather than a negative count.
            goal.need[kindIds.size()] = std::max(0, task->CountMax - task->CountCollect);
            kindIds.push_back(task->Id);
        }
    }
    auto kindOf = [&kindIds](int32_t id) {
        const auto it = std::find(kindIds.begin(), kindIds.end(), id);
        return it == kindIds.end() ? -1 : static_cast<int>(it - kindIds.begin());
    };
    std::vector<std::shared_ptr<Figure>> figures;
    std::vector<PlanPiece> pieces;
    for (const auto& figure : game.GetPocket().Figures()) {
        // Figures without a view cannot be dragged or picked. Skipping them makes positions here
        // differ from the pocket's, so figures and pieces are filled together and move.piece
        // indexes both.
        if (!dynamic_cast<FigureView*>(figure->View())) continue;
        PlanPiece piece;
        piece.shape = _field->ShapeOf(*figure);
        const auto& cells = figure->Cells();
        for (size_t k = 0; k < cells.size(); ++k)
            if (const Target* target = cells[k]->GetTarget()) {
                piece.targetCell = static_cast<int>(k);
                piece.kind = kindOf(target->Id());
            }
        figures.push_back(figure);
        pieces.push_back(piece);
    }
    const FieldState state = _field->StateOf(game.GetBoard(), kindOf);
    const PlanMove move = _player->Choose(
        state, pieces, goal, _skill == DropSkill::Greedy ? PlayerSkill::Strong : PlayerSkill::OneFigure);
    if (!move.IsValid()) return std::nullopt;
    // The move names a placement by its number in the shape's list; its start is a field position,
    // which IndexOf turns into a board cell.
    return Drop{
        figures[static_cast<size_t>(move.piece)],
        _field->IndexOf(
            _field->Shape(pieces[static_cast<size_t>(move.piece)].shape).Placements()[move.placement].start)};
}

// When the planner finds no move, that answer stands; the random draw is not tried after it.
std::optional<DropChooser::Drop> DropChooser::Choose(MirrunGame& game) {
    if (_player && _field && _field->IsUsable()) return ChooseGreedy(game);
    std::vector<Drop> drops;
    Board& board = game.GetBoard();
    for (const auto& figure : game.GetPocket().Figures()) {
        if (!dynamic_cast<FigureView*>(figure->View())) continue;
        for (const auto& bc : board.Cells())
            if (bc->IsFree() && board.IsCanAddFigureForCell(bc->Index(), *figure))
                drops.push_back({figure, bc->Index()});
    }
    // Must come before the draw, since an empty list has nothing to index.
    if (drops.empty()) return std::nullopt;
    // Each drop is equally likely, not each figure: one with nine places is drawn nine times as
    // often as one with a single place.
    return drops[engine::Random::Shared().Index(drops.size())];
}

}  // namespace tavik::mirrun
