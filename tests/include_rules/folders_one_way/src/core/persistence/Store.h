#pragma once
#include "menus/MenusService.h"
