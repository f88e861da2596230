#pragma once
#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "platform/Backend.h"
