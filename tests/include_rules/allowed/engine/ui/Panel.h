#pragma once
#include "engine/base/Log.h"
#include "engine/core/LiveWorld.h"
#include "engine/core/Object.h"
