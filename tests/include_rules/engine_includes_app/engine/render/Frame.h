#pragma once
#include "app/scenes/StartScene.h"
