#pragma once
#include "engine/base/Math.h"
