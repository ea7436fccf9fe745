// The grant of a gift pack: its content given at once, each item announced by a reward toast,
// and the special packs' effects on the game.
//
// Contract:
// - GrantGiftPackage(index) sends "package_<index>" with the label "buy", then grants every
//   content item in list order (gold reported as currency with source 3, as is the gold paid
//   back for a fighter, weapon or armour piece already owned) and schedules its toast
//   (k - 1) x 0.5 s after the call on the running scene. Packs 1 to 5 enter the one-time
//   record; pack 14 sets unlimited power, adds 999 power and retires 7 and then 14; 15
//   revives the hero, 16 maxes the hangar's selected item, 17 turns the result popup's loss
//   into a win, 18 unlocks every level.
// - Every record change is made (and its save requested) before it returns; only the toasts
//   come later, and a scene replaced first drops them. The HUD, the menu's top bar, hangar,
//   gift boxes and level map are refreshed where they exist (see OfferHooks.h); each
//   fighter, weapon or armour item then runs onInventoryChanged() (MainScene.h). Last the
//   tasks are recounted (the map's task hint and the task rows follow).
// - It does not test the one-time record: its callers do. An index outside 1 to 18, or no data
//   manager, logs one line and grants nothing.
#pragma once

void GrantGiftPackage(int index);
