// The offer gate: every place of the game that offers a gift pack calls ShowGiftPackage.
//
// Contract:
// - ShowGiftPackage(index, srcId) offers pack `index` (1 to 18) in an offer popup added to the
//   running scene at z-order 200 and shown modally, and sends the analytics event
//   "package_<index>" with the label "chufa". srcId is used only by pack 16: the hangar tab
//   asking (1 fighters, 2 weapons, 3 armour; 0, the default, means absent and shows 1).
// - A pack in the one-time record (packs 1 to 5 once taken, 7 and 14 once 14 is taken) is
//   refused silently. While isPopGifPackage is false the call shows nothing and sets it true
//   again: the skip swallows exactly the next call, whatever pack it asks for.
// - The caller cannot tell whether a popup showed. Main thread only.
#pragma once

// True at each launch; only the offer popup clears it (pack 6 closed in the menu outside the
// shop, whose gold tab then opens and offers pack 6 itself, which must not show).
inline bool isPopGifPackage = true;

void ShowGiftPackage(int index, int srcId = 0);

// Whether an offer popup of that pack is on the running scene now.
bool isGiftPackageShown(int index);
