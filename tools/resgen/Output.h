// Writes what the registry declares: paints frames and images, packs sheets into one PNG
// with its .plist frame list, encodes sounds, and writes a manifest of everything made.
#pragma once

#include <string>

#include "tools/resgen/Registry.h"

namespace resgen {

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

// Shelf packing: frames placed in rows by falling height. Answers the sheet size; each
// frame keeps `pad` transparent pixels to its neighbours (its edge pixels are extruded
// into the first of them so filtering at the border never pulls in a neighbour).
void packShelves(std::vector<PackedFrame>& frames, int pad, int* sheetW, int* sheetH);

// The property-list text of a sheet.
std::string plistText(const std::vector<PackedFrame>& frames, const std::string& textureFile,
                      int sheetW, int sheetH);

// Writes everything below `outDir` (the folder that stands for "res/"). Uses up to
// `threads` worker threads; the output does not depend on their number. False when a
// file could not be written (each failure is printed).
bool writeAll(const Registry& reg, const std::string& outDir, int threads);

}  // namespace resgen
