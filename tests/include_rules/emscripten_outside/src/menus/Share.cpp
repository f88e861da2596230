// The browser's API in the game.
#include <emscripten.h>
