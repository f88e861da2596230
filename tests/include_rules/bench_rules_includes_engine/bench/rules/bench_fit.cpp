// A rules benchmark must build with the rules alone.
#include "engine/core/GameObject.h"
