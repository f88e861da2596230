#pragma once
#include "menus/MenuLook.h"
