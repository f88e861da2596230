// An engine test must build with the engine alone.
#include "core/services/InjectService.h"
