/*
 * Translate offers each event to the gamepads first, then handles window, pointer and keyboard
 * events itself. Pointer positions pass through MouseToScreen or TouchToScreen, which rely on the
 * sizes last given to SetGeometry, and enter the frame through AddPointer. _mouseDown and _touches
 * remember which contacts are live across frames, and decide whether an event is reported or
 * dropped. CancelAll ends all of them when the window loses focus or goes out of sight.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::platform {

void InputTranslator::SetGeometry(Vec2Int windowPoints, Vec2Int outputPixels) {
    // MouseToScreen divides by the window size, so a zero must never be stored; the previous sizes
    // stay in force.
    if (windowPoints.x <= 0 || windowPoints.y <= 0 || outputPixels.x <= 0 || outputPixels.y <= 0) return;
    _window = windowPoints;
    _output = outputPixels;
}

// The half point aims at the middle of the window point, and y is flipped. With a 540 x 960 window
// and 1080 x 1920 output, (0, 0) becomes (1, 1919) and (539, 959) becomes (1079, 1).
Vec2 InputTranslator::MouseToScreen(int x, int y) const {
    float sx = float(_output.x) / float(_window.x);
    float sy = float(_output.y) / float(_window.y);
    return {(float(x) + 0.5f) * sx, float(_output.y) - (float(y) + 0.5f) * sy};
}

Vec2 InputTranslator::TouchToScreen(float x, float y) const {
    // NaN would pass through std::clamp unchanged, so it is replaced first; infinities also become
    // 0 rather than the nearer edge.
    if (!std::isfinite(x)) x = 0.f;
    if (!std::isfinite(y)) y = 0.f;
    x = std::clamp(x, 0.f, 1.f);
    y = std::clamp(y, 0.f, 1.f);
    return {x * float(_output.x), (1.f - y) * float(_output.y)};
}

void InputTranslator::AddPointer(FrameInput& frame, PointerInput::Phase phase, int32_t finger,
                                 Vec2 position) {
    // Only the newest entry may be overwritten, which keeps the order of events intact: moves of
    // fingers 0, 1, 0 stay three entries, while 0, 0, 1 become two.
    if (phase == PointerInput::Phase::Move && !frame.pointers.empty()) {
        PointerInput& last = frame.pointers.back();
        if (last.phase == PointerInput::Phase::Move && last.fingerId == finger) {
            last.screenPosition = position;
            return;
        }
    }
    frame.pointers.push_back(PointerInput{phase, finger, position});
}

// Forgetting the contacts here is what makes their later moves and releases fall through as
// unknown. Each Cancel carries the last position seen for that contact.
void InputTranslator::CancelAll(FrameInput& frame) {
    _gamepads.ReleaseAll(frame);
    if (_mouseDown) {
        AddPointer(frame, PointerInput::Phase::Cancel, -1, _mousePosition);
        _mouseDown = false;
    }
    for (auto& [key, value] : _touches)
        AddPointer(frame, PointerInput::Phase::Cancel, value.first, value.second);
    _touches.clear();
}

void InputTranslator::Translate(const SDL_Event& e, FrameInput& frame) {
    using Phase = PointerInput::Phase;
    if (_gamepads.Translate(e, frame)) return;
    switch (e.type) {
    case SDL_QUIT: frame.quitRequested = true; break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND: {
        bool paused = e.type == SDL_APP_WILLENTERBACKGROUND;
        if (paused) CancelAll(frame);
        // _paused is shared with the minimise and restore cases below, so a pause arriving by both
        // routes is reported once.
        if (paused != _paused) {
            _paused = paused;
            frame.pauseChanged = true;
            frame.paused = paused;
        }
        if (!paused) _redraw = true;
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            bool focus = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (!focus) CancelAll(frame);
            if (focus != _hasFocus) {
                _hasFocus = focus;
                frame.focusChanged = true;
                frame.hasFocus = focus;
            }
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            CancelAll(frame);
            if (!_paused) {
                _paused = true;
                frame.pauseChanged = true;
                frame.paused = true;
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (_paused) {
                _paused = false;
                frame.pauseChanged = true;
                frame.paused = false;
            }
            _redraw = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED: _redraw = true; break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            _redraw = true;
            // The new size is not read here. WindowBackend::Poll checks this flag after each
            // event, so later events in the same frame already use the new scale.
            _geometryChanged = true;
            break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        _mousePosition = MouseToScreen(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            if (_mouseDown) break;
            _mouseDown = true;
            AddPointer(frame, Phase::Down, -1, _mousePosition);
        } else {
            if (!_mouseDown) break;
            _mouseDown = false;
            AddPointer(frame, Phase::Up, -1, _mousePosition);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // The position follows the mouse with the button up too, but such moves are not reported.
        _mousePosition = MouseToScreen(e.motion.x, e.motion.y);
        if (_mouseDown) AddPointer(frame, Phase::Move, -1, _mousePosition);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger ids are paired with the touch device, so equal ids on two devices stay separate
        // contacts.
        auto key = std::make_pair(int64_t(e.tfinger.touchId), int64_t(e.tfinger.fingerId));
        Vec2 p = TouchToScreen(e.tfinger.x, e.tfinger.y);
        auto it = _touches.find(key);
        if (e.type == SDL_FINGERDOWN) {
            if (it != _touches.end()) break;
            // The smallest id no live contact holds.
            int32_t id = 0;
            // _touches is ordered by SDL's ids, not ours, so each clash raises id and restarts the
            // scan. With 0 and 2 in use, 0 clashes, then a full pass finds 1 free. A released id
            // can thus be given to the next contact.
            for (bool taken = true; taken;) {
                taken = false;
                for (auto& [k, v] : _touches)
                    if (v.first == id) {
                        taken = true;
                        ++id;
                        break;
                    }
            }
            _touches.emplace(key, std::make_pair(id, p));
            AddPointer(frame, Phase::Down, id, p);
        } else {
            if (it == _touches.end()) break;
            // Copied out because the erase below invalidates the iterator before the Up is added.
            int32_t id = it->second.first;
            // Kept current so that CancelAll can report where the finger last was.
            it->second.second = p;
            if (e.type == SDL_FINGERMOTION) {
                AddPointer(frame, Phase::Move, id, p);
            } else {
                _touches.erase(it);
                AddPointer(frame, Phase::Up, id, p);
            }
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) break;
        // The name comes from the keycode, which follows the keyboard layout rather than the key's
        // physical place. SDL gives an empty text for a key without a name, and such keys are
        // dropped.
        if (const char* name = SDL_GetKeyName(e.key.keysym.sym); name && *name)
            frame.keys.push_back(KeyInput{name, e.type == SDL_KEYDOWN});
        break;
    default: break;
    }
}

}  // namespace engine::platform
