// The 18 gift packs and their content.
#include "data/GiftPackDefine.h"

// Serves the gift-pack catalogue from one static list, built on first use. Lookup goes by position
// and never compares the stored index, so the rows must stay in index order without gaps.
const std::vector<GiftPackEntry>& PayPoint() {
    static const std::vector<GiftPackEntry> packs = {
        {1, "新手礼包", {{"gold", "gold", 5000}, {"tool", "kill", 3}, {"tool", "protect", 3}}},
        {2, "机体大礼包", {{"gold", "gold", 2000}, {"role", "40007", 1}}},
        {3, "武器大礼包", {{"gold", "gold", 2000}, {"weapon", "730002", 1}}},
        {4, "护甲大礼包", {{"gold", "gold", 2000}, {"protect", "830002", 1}}},
        {5,
         "豪华套装大礼包",
         {{"gold", "gold", 10000},
          {"role", "40008", 1},
          {"role", "40009", 1},
          {"weapon", "730003", 1},
          {"protect", "830003", 1}}},
        {6, "金币优惠礼包", {{"gold", "gold", 8000}}},
        {7, "能量优惠礼包", {{"power", "power", 20}}},
        {8,
         "超值道具大礼包",
         {{"tool", "kill", 5}, {"tool", "protect", 5}, {"power", "power", 10}}},
        {9, "必杀礼包", {{"tool", "kill", 3}}},
        {10, "护盾礼包", {{"tool", "protect", 3}}},
        {11, "4000金币", {{"gold", "gold", 4000}}},
        {12, "10000金币", {{"gold", "gold", 10000}}},
        {13, "30000金币", {{"gold", "gold", 30000}}},
        {14, "无限能量礼包", {}},
        {15, "复活", {}},
        {16, "一键满级", {}},
        {17, "一键扫荡通关", {}},
        {18, "解锁全部关卡", {}},
    };
    return packs;
}

const GiftPackEntry* getGiftPack(int index) {
    // This check has to come before the subtraction: index 0 would become -1 and wrap to a huge
    // position, and the vector's operator[] does no bounds check. GIFT_PACK_COUNT must therefore
    // not exceed the number of rows.
    if (index < 1 || index > GIFT_PACK_COUNT) return nullptr;
    // Pack 14 is read from position 13.
    return &PayPoint()[static_cast<std::size_t>(index - 1)];
}
