// The object model (rank 2) calling a folder above it: the frame steps of the folders above core
// are their parts' (core/LiveWorld.h).
#include "engine/tween/TweenManager.h"
