// Storage (rank 1) reaching up to the UI (rank 3).
#include "engine/ui/Text.h"
