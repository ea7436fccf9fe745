// The gift-pack catalogue PayPoint: 18 packs in index order, pack n being the n-th entry.
//
// Contract: the catalogue is read-only and lives for the whole run. Packs 14 to 18 carry no
// content: their effect (unlimited power, revive, one-click maximum level, a lost level counted
// as won, all levels unlocked) is built into the grant.
#pragma once

#include <string>
#include <vector>

// One content item of a pack.
struct GiftPackItem {
    std::string type;  // "gold", "power", "tool", "role", "weapon" or "protect"
    std::string id;    // "gold", "power", a tool key, a roleID or an equipID
    int num = 0;       // gold, power or tools; 1 for a fighter, weapon or armour piece
};

struct GiftPackEntry {
    int index = 0;                      // 1 to 18, the pack's identity everywhere
    std::string des;                    // the pack's name (no screen shows it)
    std::vector<GiftPackItem> content;  // in the order of the grant's toasts; empty for 14-18
};

constexpr int GIFT_PACK_COUNT = 18;

// The whole catalogue, pack 1 first.
const std::vector<GiftPackEntry>& PayPoint();
// The entry of a pack, or nullptr for an index outside 1 to 18.
const GiftPackEntry* getGiftPack(int index);
