#pragma once
#include "engine/core/GameObject.h"
