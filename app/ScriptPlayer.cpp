#include "app/ScriptPlayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace tavik::app {

using engine::PointerInput;
using Kind = ScriptCommand::Kind;

namespace {

// Whether the object's path ("Root/.../Name") ends in `path` at a name boundary.
bool PathEndsWith(const engine::GameObject* go, std::string_view path) {
    while (go && !path.empty()) {
        const std::string& name = go->GetName();
        const size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (last != name) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        go = go->GetParent();
    }
    return false;
}

}  // namespace

std::optional<engine::Vec2> ScriptPlayer::FindObjectCentre(std::string_view path) {
    std::optional<engine::Vec2> found;
    for (engine::RectTransform* rt : engine::GameObject::FindObjectsOfType<engine::RectTransform>())
        if (PathEndsWith(rt->GetGameObject(), path)) {
            const engine::Rect r = rt->WorldBounds();
            found = engine::Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        }
    return found;
}

void ScriptPlayer::Pointer(engine::FrameInput& input, PointerInput::Phase phase, engine::Vec2 canvas,
                           const engine::platform::CanvasMapping& mapping) {
    input.pointers.push_back(PointerInput{phase, -1, mapping.CanvasToScreen(canvas)});
}

ScriptPlayer::FrameActions ScriptPlayer::Advance(float dt, const engine::platform::CanvasMapping& mapping,
                                                 engine::FrameInput& input) {
    FrameActions actions;
    if (!(dt >= 0.f)) dt = 0.f;

    // First finish what earlier frames started.
    switch (_phase) {
    case Phase::Idle: break;
    case Phase::Waiting:
        _elapsed += dt;
        // A small tolerance, so "wait 1" at 1/60 s a frame is 60 frames despite rounding.
        if (_elapsed + 1e-4f < _current->seconds) return actions;
        _phase = Phase::Idle;
        break;
    case Phase::TapRelease:
        Pointer(input, PointerInput::Phase::Up, _tapAt, mapping);
        _phase = Phase::Idle;
        break;
    case Phase::Dragging: {
        _elapsed += dt;
        float t = _current->seconds > 0.f ? std::min(_elapsed / _current->seconds, 1.f) : 1.f;
        if (_elapsed + 1e-4f >= _current->seconds) t = 1.f;
        Pointer(input, PointerInput::Phase::Move, engine::Vec2::Lerp(_current->from, _current->to, t),
                mapping);
        if (t >= 1.f) _phase = Phase::DragRelease;
        return actions;
    }
    case Phase::Moving: {
        _elapsed += dt;
        float t = _current->seconds > 0.f ? std::min(_elapsed / _current->seconds, 1.f) : 1.f;
        if (_elapsed + 1e-4f >= _current->seconds) t = 1.f;
        _pointer = engine::Vec2::Lerp(_moveFrom, _current->to, t);
        Pointer(input, PointerInput::Phase::Move, _pointer, mapping);
        if (t >= 1.f) _phase = Phase::Idle;  // the next command starts in the next frame
        return actions;
    }
    case Phase::DragRelease:
        Pointer(input, PointerInput::Phase::Up, _current->to, mapping);
        _phase = Phase::Idle;
        break;
    case Phase::KeyRelease:
        input.keys.push_back(engine::KeyInput{_current->text, false});
        _phase = Phase::Idle;
        break;
    }

    // Then run commands until one needs frames of its own.
    while (_phase == Phase::Idle && _next < _commands.size()) {
        _current = &_commands[_next++];
        switch (_current->kind) {
        case Kind::Wait:
            // Time counts from this frame's start: each later frame adds the time since the one
            // before, and the next command runs in the first frame at least `seconds` later.
            _elapsed = 0.f;
            if (_current->seconds > 0.f) _phase = Phase::Waiting;
            break;
        case Kind::Tap: {
            _tapAt = _current->from;
            if (!_current->text.empty()) {
                const std::optional<engine::Vec2> at =
                    _findObject ? _findObject(_current->text) : std::nullopt;
                if (!at) {
                    engine::Log::Error(engine::Format("Script line {0}: nothing named '{1}' to tap",
                                                      _current->line, _current->text));
                    break;
                }
                _tapAt = *at;
            }
            Pointer(input, PointerInput::Phase::Down, _tapAt, mapping);
            _phase = Phase::TapRelease;
            break;
        }
        case Kind::Drag:
            Pointer(input, PointerInput::Phase::Down, _current->from, mapping);
            _elapsed = 0.f;
            _phase = Phase::Dragging;
            break;
        case Kind::Press:
            Pointer(input, PointerInput::Phase::Down, _current->from, mapping);
            _pointer = _current->from;
            break;
        case Kind::Move:
            _moveFrom = _pointer;
            _elapsed = 0.f;
            _phase = Phase::Moving;
            break;
        case Kind::Release: Pointer(input, PointerInput::Phase::Up, _pointer, mapping); break;
        case Kind::Key:
            input.keys.push_back(engine::KeyInput{_current->text, true});
            _phase = Phase::KeyRelease;
            break;
        case Kind::Screenshot: actions.screenshots.push_back(_current->text); break;
        case Kind::Dump: actions.dumps.push_back(_current->text); break;
        case Kind::Quit:
            actions.quit = true;
            _next = _commands.size();  // nothing after quit runs
            break;
        }
        // A screenshot or dump shows the state before the commands after it: those wait for the
        // next frame. Quit ends the script.
        if (actions.quit || !actions.screenshots.empty() || !actions.dumps.empty()) break;
        // A press or release is the frame's pointer event; what follows sees it handled.
        if (_current->kind == Kind::Press || _current->kind == Kind::Release) break;
    }
    return actions;
}

}  // namespace tavik::app
