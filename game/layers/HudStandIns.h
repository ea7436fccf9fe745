// Stand-ins for operations that the HUD calls before their owners exist.
// Each keeps the behaviour a player can rely on meanwhile.
#pragma once

class Hero;

// Turns the hero's shown wings by offsetY degrees (the drag's vertical step); does nothing
// until the hero has wings.
void heroUpdateWing(Hero* hero, double offsetY);
