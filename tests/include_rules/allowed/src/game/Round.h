#pragma once
#include "core/services/InjectService.h"
#include "engine/ui/Panel.h"
#include "menus/type1/TutorialMenu.h"
#include "mirrun/rules/Grid.h"
