// Case mapping outside src/util.
#include <utf8proc.h>
