#pragma once
// The round display's state as JSON, for --dump, the script command "dump" and the autoplay bot.
//
//   { "kind": "endless" | "level", "state": "Play" | "Win" | "Lose" | "Wrong" | "none",
//     "board": [ { "index": [x, y], "state": "free" | "occupied", "selected": bool,
//                  "target": id (only when the cell's figure cell carries one),
//                  "center": [x, y] } ... ],                 board order, canvas units, y up
//     "pocket": [ { "id": n, "cells": count, "firstCell": [x, y] } ... ],   row order
//     "score": { "current": n, "best": n, "combo": n }       endless rounds only
//     "tasks": [ { "id": n, "collected": n, "needed": n, "text": "0/5", "complete": bool } ] }
//
// Positions are canvas units (origin lower-left, y up), the coordinates scripts use: dragging
// from a figure's "firstCell" so that the first cell lands on a board cell's "center" drops it
// there (allow for the lift offset while dragging; see AutoPlay). Without a round display in the
// open scenes the object is { "state": "none" }.
#include <nlohmann/json_fwd.hpp>

namespace tavik::mirrun {

class MirrunRoundDisplay;

// Finds the first active round display in the open scenes and writes its state into `out`.
void WriteRoundViewsDump(nlohmann::json& out);
// The same for a given display (null: { "state": "none" }).
void WriteRoundViewsDump(const MirrunRoundDisplay* display, nlohmann::json& out);

}  // namespace tavik::mirrun
