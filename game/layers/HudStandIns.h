// Stand-ins for operations that the HUD and the pause popup call before their owners exist.
// Each keeps the behaviour a player can rely on meanwhile.
#pragma once

class Hero;

// Turns the hero's shown wings by offsetY degrees (the drag's vertical step); does nothing
// until the hero has wings.
void heroUpdateWing(Hero* hero, double offsetY);

// Leaves the battle for the menu. Until the menu scene exists the level's loading scene
// replaces the running one, as the start-up goes to level 1 meanwhile.
void goToMainScene();
