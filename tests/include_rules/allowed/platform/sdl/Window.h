#pragma once
#include <SDL2/SDL.h>

#include "engine/frame/Engine.h"
#include "platform/Backend.h"
