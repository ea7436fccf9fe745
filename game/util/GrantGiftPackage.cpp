// The grant of a gift pack's content and of the special packs' effects.
#include "util/GrantGiftPackage.h"

#include <map>
#include <optional>
#include <string>

#include "DataManager.h"
#include "Global.h"
#include "TaskManager.h"
#include "data/GiftPackDefine.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "scenes/MainScene.h"
#include "util/OfferHooks.h"
#include "util/ShowGoods.h"
#include "util/ShowTip.h"

namespace {

constexpr int CURRENCY_SOURCE_PACK = 3;  // gold of a granted pack, or paid back for a duplicate
constexpr double TOAST_STEP = 0.5;       // seconds between the toasts of one grant

// An empty std::function throws when called, so the hook is tested before it is asked. The menu
// hooks below are called only behind this answer.
bool inMenu() {
    const OfferHooks& h = offerHooks();
    return h.menuExists && h.menuExists();
}

// Pack gold and the payback for duplicates both pass here, so the amount added and the amount
// reported cannot differ.
void grantGold(std::int64_t amount) {
    g_dm->addGold(amount);
    engine::analytics().currencyGranted(static_cast<double>(amount), CURRENCY_SOURCE_PACK);
}

// A fighter, weapon or armour piece: added at level 1, or, when owned already, paid back at its
// level-1 price. The toast, or nothing when the table has no level-1 row for the id.
template <typename Row>
std::optional<CongratsInfo> addOrPayBack(const std::map<std::string, OwnedLevel>& owned,
                                         const GiftPackItem& item, const Row* row,
                                         std::string Row::*name, const char* iconFolder,
                                         void (DataManager::*add)(const std::string&, int)) {
    bool isOwned = owned.count(item.id) != 0;
    if (!row) {
        engine::log("[GrantGiftPackage]: 没有1级数据", item.id);
        if (!isOwned) (g_dm->*add)(item.id, 1);
        return std::nullopt;
    }
    if (isOwned) {
        grantGold(row->buyPrice);
        return CongratsInfo{"map/Gold.png", "返回金币", row->buyPrice};
    }
    (g_dm->*add)(item.id, 1);
    return CongratsInfo{std::string(iconFolder) + row->icon + ".png", row->*name, item.num};
}

// The piece's grant, then the hangar's tab of its kind (1 fighters, 2 weapons, 3 armour)
// refilled when the menu is up, and the inventory's followers told.
template <typename Row>
std::optional<CongratsInfo> grantPiece(const std::map<std::string, OwnedLevel>& owned,
                                       const GiftPackItem& item, const Row* row,
                                       std::string Row::*name, const char* iconFolder,
                                       void (DataManager::*add)(const std::string&, int),
                                       int hangarTab) {
    auto toast = addOrPayBack(owned, item, row, name, iconFolder, add);
    if (inMenu()) offerHooks().refreshHangar(hangarTab);
    onInventoryChanged();
    return toast;
}

std::optional<CongratsInfo> grantItem(const GiftPackItem& item) {
    PlayerRecord& data = g_dm->_data;
    if (item.type == "role")
        return grantPiece(data.roleOwnedList, item, g_dm->getRoleData(item.id, 1),
                          &RoleRow::roleName, "role/", &DataManager::AddRole, 1);
    if (item.type == "weapon")
        return grantPiece(data.weaponOwnedList, item, g_dm->getWeaponData(item.id, 1),
                          &EquipmentRow::equipName, "equip/", &DataManager::addWeapon, 2);
    if (item.type == "protect")
        return grantPiece(data.protectOwnedList, item, g_dm->getProtectData(item.id, 1),
                          &EquipmentRow::equipName, "equip/", &DataManager::addProtect, 3);
    if (item.type == "gold") {
        grantGold(item.num);
        return CongratsInfo{"map/Gold.png", "金币", item.num};
    }
    if (item.type == "power") {
        g_dm->addPower(item.num);
        return CongratsInfo{"map/power.png", "体力", item.num};
    }
    if (item.type == "tool") {
        if (item.id == "kill") {
            g_dm->addTool("kill", item.num);
            if (g_controlLayer) g_controlLayer->updateKill();
            return CongratsInfo{"gift2/tool1.png", "必杀", item.num};
        }
        g_dm->addTool("protect", item.num);
        if (g_controlLayer) g_controlLayer->updateProtect();
        return CongratsInfo{"gift2/tool2.png", "护盾", item.num};
    }
    engine::log("[GrantGiftPackage]: 未知的礼包内容", item.type, item.id);
    return std::nullopt;
}

}  // namespace

void GrantGiftPackage(int index) {
    const GiftPackEntry* entry = getGiftPack(index);
    if (!entry || !g_dm) {
        engine::log("[GrantGiftPackage]: 不能发放礼包", index);
        return;
    }
    // Sent only after the checks, so a refused grant is not reported as bought.
    engine::analytics().event("package_" + std::to_string(index), "buy");

    // The delay follows the position in the list: the third item has k = 2 and its toast comes
    // after 1.0 s. An item without a toast leaves its slot empty and does not move the later ones.
    for (std::size_t k = 0; k < entry->content.size(); ++k) {
        if (auto toast = grantItem(entry->content[k]))
            ShowGoods(*toast, static_cast<double>(k) * TOAST_STEP);
    }

    OfferHooks& hooks = offerHooks();
    if (index <= 5) {
        // Recorded before the boxes are refreshed, so that a rebuild that reads the record finds
        // this pack in it.
        g_dm->addRecoverPackage(index);
        if (inMenu()) hooks.refreshMenuGiftBoxes();
        if (g_controlLayer) hooks.refreshHudGiftBoxes();
    }

    PlayerRecord& data = g_dm->_data;
    // These effects come on top of the content granted above. A pack without a case has its
    // content only, and an effect whose screen is not there is left out.
    switch (index) {
        case 14:
            // Unlimited first, so that the top bar refreshed by addPower shows it.
            data.UnPower = true;
            g_dm->addPower(999);
            g_dm->addRecoverPackage(7);
            g_dm->addRecoverPackage(14);
            ShowTip("成功购买了无限体力！");
            break;
        case 15:
            if (g_gameLayer) hooks.reviveHero();
            break;
        case 16:
            if (inMenu()) hooks.maxHangarItem();
            break;
        case 17:
            if (g_gameLayer) hooks.winLostLevel();
            break;
        case 18:
            data.unlockLevel = 21;
            // The unlock is written straight into the record, with no add call to ask for a save,
            // so it is asked for here.
            g_dm->saveData();
            if (inMenu()) hooks.rebuildLevelMap();
            break;
        default:
            break;
    }
    // What was granted may complete a task: the map's hint and the task rows follow.
    if (g_tm) g_tm->CountNum();
}
