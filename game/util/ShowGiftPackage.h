// The offer gate: offers gift pack `index` (1 to 18) in the offer popup. srcId is used only by
// the one-click maximum (the hangar tab asking). The caller cannot tell whether a popup showed.
//
// Until the gift packs and their popup exist this is a stand-in that treats every offer as
// closed at once: in a battle (g_gameLayer set) it resumes the director, except for pack 8,
// which the pause popup offers over a battle that stays paused.
#pragma once

void ShowGiftPackage(int index, int srcId = 0);
