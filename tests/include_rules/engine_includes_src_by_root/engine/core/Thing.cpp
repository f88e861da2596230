#pragma once
#include "src/game/Game.h"
