// Storage (rank 1) reaching up to the UI (rank 4).
#include "engine/ui/Text.h"
