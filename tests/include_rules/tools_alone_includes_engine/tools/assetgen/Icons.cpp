// The picture generator is built alone.
#include "engine/base/Math.h"
