#pragma once
// Scenario scripts for --script: one command a line, run frame by frame by ScriptPlayer.
//
//   wait SECONDS                 let SECONDS of frame time pass (0 .. 3600)
//   tap X Y                      press and, one frame later, release the mouse at (X, Y)
//   tap NAME                     the same at the centre of the active object named NAME, or
//                                whose path ends in NAME ("SettingsMenu/Panel/CloseButton"); the
//                                one made last when several are; none: a log line, no tap
//   drag X1 Y1 X2 Y2 SECONDS     press at (X1, Y1), move towards (X2, Y2) once a frame over
//                                SECONDS (0 .. 3600), release there the frame after
//   press X Y                    put the mouse button down at (X, Y) and keep it down
//   move X Y SECONDS             move the held pointer towards (X, Y) once a frame over SECONDS
//                                (0 .. 3600); it stays down there
//   release                      let the held pointer go where it is
//   key NAME                     press and release a key (SDL key names: Escape, Space, F1, S,
//                                Left Shift)
//   screenshot FILE.png          write the current frame as a PNG picture
//   dump FILE.json               write the current state as JSON
//   quit                         end the run after this frame
// Coordinates are canvas units (origin at the lower-left, y up). Blank lines and '#' comments
// (a whole line, or after a command) are allowed; file names run to the end of the line or to a
// comment. Commands are case-sensitive. `move` and `release` need a pointer held by `press`;
// `press`, `tap` and `drag` need it free (one pointer at a time). A script may end holding it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace tavik::app {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, Press, Move, Release, Key, Screenshot, Dump, Quit };
    Kind kind = Kind::Wait;
    int line = 0;         // 1-based line in the script
    float seconds = 0.f;  // Wait, Drag, Move
    engine::Vec2 from;    // Tap, Drag, Press (canvas units)
    engine::Vec2 to;      // Drag, Move
    std::string text;     // Key: the key's name; Screenshot, Dump: the file; Tap: an object (or "")
};

struct ScriptParseResult {
    bool ok = false;
    std::vector<ScriptCommand> commands;
    std::string error;  // "mirrun: FILE:LINE: what is wrong" (one line)
};

inline constexpr size_t kMaxScriptBytes = size_t(1) * 1024 * 1024;
inline constexpr size_t kMaxScriptCommands = 100000;

// Parses a whole script; `sourceName` names it in error messages.
ScriptParseResult ParseScript(std::string_view text, std::string_view sourceName);
// Reads and parses a script file (at most kMaxScriptBytes).
ScriptParseResult LoadScript(const std::string& path);

}  // namespace tavik::app
