// Art and content shared by several modules: the catalogue of the player's fighters and
// equipment (ids, colours, grades), the sky backdrops, and the equipment pictures.
#pragma once

#include <string_view>
#include <vector>

#include "tools/resgen/DrawKit.h"

namespace resgen {

struct FighterInfo {
    const char* id;  // role id; its icon is "role/" + id + ".png"
    Rgba body, accent;
    int style;  // airframe for drawFighter
};

struct EquipInfo {
    const char* id;  // equipment id; icon "equip/" + id + ".png"
    bool armour;
    int tier;  // 1..3, more ornate with the tier
    Rgba colour;
};

// The fighters "40006".."40009".
const std::vector<FighterInfo>& fighters();
// The weapons "710001", "730002", "730003" and the armour "810001", "830002", "830003".
const std::vector<EquipInfo>& equipment();

// A navy-to-violet sky with far stars and nebula bands. `name` seeds the randomness;
// `variant` (0..4) shifts the hues. With `tileX` the picture repeats seamlessly left to right.
void paintSkyBackdrop(Canvas& c, std::string_view name, int variant, bool tileX = false);

// A gun barrel piece facing right, `len` long, centred on (cx, cy).
void drawWeaponPiece(Canvas& c, double cx, double cy, double len, Rgba colour, int tier);
// A round armour plate (energy shield emitter), radius r.
void drawArmourPiece(Canvas& c, double cx, double cy, double r, Rgba colour, int tier);
void drawLock(Canvas& c, double cx, double cy, double r);
void drawScroll(Canvas& c, double cx, double cy, double r);
// A thin cyan rule across the canvas, 2 pixels down, that fades out towards both ends.
void drawDivider(Canvas& c);

}  // namespace resgen
