// A rules test must build with the rules alone.
#include "engine/core/GameObject.h"
