#pragma once
#include "app/dump/StateDump.h"
