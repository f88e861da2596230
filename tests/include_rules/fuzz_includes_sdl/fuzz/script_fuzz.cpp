// SDL in a fuzz target.
#include <SDL.h>
