// A platform test must build without the game.
#include "menus/MenuLook.h"
