#include "engine/core/detail/World.h"
