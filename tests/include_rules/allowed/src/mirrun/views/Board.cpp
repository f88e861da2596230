#pragma once
#include "Board.h"

#include "mirrun/round/Task.h"
