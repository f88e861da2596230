#pragma once
#include "game/Round.h"
