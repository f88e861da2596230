#pragma once
// Plays a parsed script frame by frame. Before each Step the game loop calls Advance with that
// frame's duration and the canvas mapping of the last built frame; the player adds pointer and key
// events to the frame's input and says which screenshots and dumps to take after the Step.
//
// Timing: commands run in order; a frame runs every instant command it reaches (key presses,
// screenshots, dumps, quit) until a command needs frames of its own:
//   wait S   the next command runs in the first frame that starts S seconds (or more) of frame
//            time after the frame the wait began in ("wait 1" at 1/60 s a frame: 60 frames on);
//   tap      Down this frame, Up the next;
//   drag     Down at the start, then one Move a frame along the line by elapsed time over S
//            seconds (the last Move lands on the end point), Up the frame after;
//   press    Down this frame; the pointer stays down; the next command runs in the next frame;
//   move     one Move a frame from where the held pointer is along the line to the end point by
//            elapsed time over S seconds (the first Move comes the frame after the command is
//            reached, the last lands on the end point, the next command runs the frame after it);
//            the pointer stays down;
//   release  Up this frame where the held pointer is; the next command runs in the next frame;
//   key      down this frame, up the next.
// The mouse pointer (finger -1) taps and drags. A screenshot or dump is taken after the Step of the
// frame it is reached in and shows that frame; the commands after it start in the next frame, so it
// never sees their effect.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Script.h"
#include "engine/input/PointerInput.h"
#include "platform/CanvasMapping.h"

namespace tavik::app {

class ScriptPlayer {
public:
    struct FrameActions {
        std::vector<std::string> screenshots;  // files, in script order
        std::vector<std::string> dumps;
        bool quit = false;
    };

    // Where `tap NAME` taps: the canvas centre of the named object, or none.
    using ObjectFinder = std::function<std::optional<engine::Vec2>(std::string_view)>;

    ScriptPlayer() = default;
    explicit ScriptPlayer(std::vector<ScriptCommand> commands, ObjectFinder findObject = FindObjectCentre)
        : _commands(std::move(commands)), _findObject(std::move(findObject)) {}

    // The centre, in canvas units, of the active object drawn last that is named `path` or whose path ends
    // in it ("Panel/CloseButton").
    static std::optional<engine::Vec2> FindObjectCentre(std::string_view path);

    // Runs the script for one frame; `dt` is the time since the previous frame (the Step's delta).
    FrameActions Advance(float dt, const engine::platform::CanvasMapping& mapping, engine::FrameInput& input);

    // Every command has run (the last tap, drag or key released).
    bool Finished() const { return _next >= _commands.size() && _phase == Phase::Idle; }
    size_t CommandCount() const { return _commands.size(); }

private:
    enum class Phase { Idle, Waiting, TapRelease, Dragging, DragRelease, Moving, KeyRelease };
    void Pointer(engine::FrameInput& input, engine::PointerInput::Phase phase, engine::Vec2 canvas,
                 const engine::platform::CanvasMapping& mapping);

    std::vector<ScriptCommand> _commands;
    size_t _next = 0;
    Phase _phase = Phase::Idle;
    const ScriptCommand* _current = nullptr;
    float _elapsed = 0.f;
    ObjectFinder _findObject;
    engine::Vec2 _tapAt;     // where the current tap is
    engine::Vec2 _pointer;   // where the held pointer is (press / move)
    engine::Vec2 _moveFrom;  // where the current move started
};

}  // namespace tavik::app
