#pragma once
#include <SDL.h>

#include "app/dump/StateDump.h"
#include "core/startup/Preloader.h"
#include "platform/sdl/Window.h"
