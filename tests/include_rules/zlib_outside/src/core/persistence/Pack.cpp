// zlib in the game.
#include <zlib.h>
