// Stand-in of the hero's wing turn.
#include "layers/HudStandIns.h"

void heroUpdateWing(Hero*, double) {}
