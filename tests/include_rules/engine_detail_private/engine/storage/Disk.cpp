// The world behind the objects is private to engine/core and the folders that step it.
#include "engine/core/detail/World.h"
