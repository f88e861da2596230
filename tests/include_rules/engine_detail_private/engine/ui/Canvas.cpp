// The world behind the objects is private to engine/core: the UI reaches its part through
// core/LiveWorld.h.
#include "engine/core/detail/World.h"
