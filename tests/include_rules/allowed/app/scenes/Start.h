#pragma once
#include <SDL.h>
#include "platform/sdl/Window.h"
#include "core/startup/Preloader.h"
#include "app/dump/StateDump.h"
