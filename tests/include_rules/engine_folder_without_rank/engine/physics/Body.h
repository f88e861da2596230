#pragma once
// A new engine folder that nobody has ranked yet.
#include "engine/core/Component.h"
