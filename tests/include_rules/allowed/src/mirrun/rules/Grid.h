#pragma once
#include "engine/base/Math.h"
#include "mirrun/rules/Cell.h"
