// Process-wide game objects.
#include "Global.h"
