#pragma once
// What the key bot (KeyAutoPlay) presses, sent through SDL so that it reaches the game as a
// player's would, through the window's event queue and InputTranslator:
//   SendKey   a key press and release (SDL_KEYDOWN, SDL_KEYUP) for an engine key name;
//   VirtualPad an SDL virtual joystick announced as a game controller; Press holds a pad key name
//             ("Pad A", "Stick Up Left", ...) for one frame, then lets go.
// Main thread only; SDL must be running (the window backend started it).
#include <string>

struct _SDL_Joystick;

namespace tavik::app {

// False (logged) for a name SDL has no key for.
bool SendKey(const std::string& name);

class VirtualPad {
public:
    VirtualPad() = default;
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad();

    // Plugs the pad in (the game opens it when SDL announces it). False (logged) on failure.
    bool Plug();
    // Holds the pad key until the next Release.
    bool Press(const std::string& name);
    // Lets go of everything held.
    void Release();

private:
    int _device = -1;
    _SDL_Joystick* _joystick = nullptr;
};

}  // namespace tavik::app
