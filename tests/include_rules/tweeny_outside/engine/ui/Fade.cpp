// The easing library outside the tween module.
#include <tweeny.h>
