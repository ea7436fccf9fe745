// The offer popup's construction, modal display and buttons.
#include "ui/GiftPop.h"

#include <string>

#include "Global.h"
#include "data/GiftPackDefine.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonStore.h"
#include "layers/GameLayer.h"
#include "util/GrantGiftPackage.h"
#include "util/OfferHooks.h"
#include "util/ShowGiftPackage.h"

using engine::findWidget;

namespace {

constexpr const char* PURCHASE_GLOW_FILE = "res/effect/purchaseButton/purchaseButton.ExportJson";

// The title frame of a pack, or nullptr (pack 5 draws its own; 11 to 13 are never offered).
const char* titleFrame(int id) {
    switch (id) {
        case 1:
            return "gift2/title11.png";
        case 2:
            return "gift2/title6.png";
        case 3:
            return "gift2/title10.png";
        case 4:
            return "gift2/title5.png";
        case 6:
            return "gift2/title9.png";
        case 7:
            return "gift2/title7.png";
        case 8:
            return "gift2/title1.png";
        case 9:
            return "gift2/title2.png";
        case 10:
            return "gift2/title4.png";
        case 14:
            return "gift2/title14.png";
        case 15:
            return "gift2/title3.png";
        case 16:
            return "gift2/title12.png";
        case 17:
            return "gift2/title13.png";
        case 18:
            return "gift2/title8.png";
        default:
            // The callers then leave the title picture as the layout has it.
            return nullptr;
    }
}

// This helper and the next two accept null, so a widget the layout lacks costs only its own part
// of the popup and needs no check at each call.
void setImage(engine::Picture* image, const char* frame) {
    if (image) image->loadTexture(frame);
}
void setText(engine::Text* text, const std::string& s) {
    if (text) text->setString(s);
}
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

GiftPop::GiftPop(const engine::Json& param) : Base(param) {
    // Has to be set before init(), which picks the layout, title, badge place and glow size by it.
    id = engine::json::integer(param, "id", 0);
    init();
}

void GiftPop::init() {
    const GiftPackEntry* entry = getGiftPack(id);
    // Points into the pack table's entry, not to a copy, so the table must outlive the popup. An
    // empty list counts as none, which leaves one null test for the code below.
    content = entry && !entry->content.empty() ? &entry->content : nullptr;
    // Pack 5 has a layout of its own; 1 to 4, 6 to 8 and 14 share the second; 9, 10 and 15 up use
    // the third. The extra test for 14 is needed because by number alone it would fall into the
    // third.
    if (id == 5) {
        initUI1();
    } else if (id < 9 || id == 14) {
        initUI2();
    } else {
        initUI3();
    }
    // This and initButton() need the panel and buttons that loadUI() found, so they come after the
    // layout; when it failed to load, both return without adding anything.
    addChuXiaoUI();
    initButton();
}

bool GiftPop::loadUI(const char* file) {
    m_widget = addLayout(file, 2, "[GiftPop:init]");
    // On failure Panel and both buttons stay null, which the later steps test for.
    if (!m_widget) return false;
    // The layout is drawn for the 960-wide design; wider screens centre it.
    engine::Size screen = engine::Director::get().visibleSize();
    // A 960-wide layout on a 1136-wide screen goes to x = 88. Unlike centreOnWideScreen() this
    // also acts on narrower screens: at 900 wide x is -30, and the overhang is shared by both
    // sides. The position is absolute, not added to the old one.
    m_widget->setPosition((screen.width - m_widget->contentSize().width) / 2, 0);
    Panel = findWidget<engine::Panel>(m_widget.get(), "Panel_1");
    Button_close = findWidget<engine::Button>(m_widget.get(), "Button_close");
    Button_buy = findWidget<engine::Button>(m_widget.get(), "Button_buy");
    return true;
}

void GiftPop::initUI1() { loadUI("res/ui/GiftPackage.ExportJson"); }

void GiftPop::initUI2() {
    if (!loadUI("res/ui/GiftPackage2.ExportJson")) return;
    engine::Widget* root = m_widget.get();
    Image_title = findWidget<engine::Picture>(root, "Image_31");
    if (const char* title = titleFrame(id)) setImage(Image_title, title);
    Panel_detail1 = findWidget<engine::Panel>(root, "Panel_detail1");
    Panel_detail2 = findWidget<engine::Panel>(root, "Panel_detail2");
    Panel_detail3 = findWidget<engine::Panel>(root, "Panel_detail3");
    // All three are hidden first and the branch for this pack shows one, so the outcome does not
    // depend on what the layout file left visible.
    setShown(Panel_detail1, false);
    setShown(Panel_detail2, false);
    setShown(Panel_detail3, false);

    if (id == 1 || id == 8) {
        setShown(Panel_detail3, true);
        if (!content || !Panel_detail3) return;
        // The panel has three slots: further items are not shown, and with fewer items the
        // remaining slots stay as laid out. Items count from 0 and widgets from 1, so the first
        // item fills Image_element1 and Label_1.
        for (std::size_t k = 0; k < content->size() && k < 3; ++k) {
            const GiftPackItem& item = (*content)[k];
            std::string n = std::to_string(k + 1);
            auto* image = findWidget<engine::Picture>(Panel_detail3, "Image_element" + n);
            auto* label = findWidget<engine::Text>(Panel_detail3, "Label_" + n);
            std::string amount = std::to_string(item.num);
            if (item.type == "gold") {
                setImage(image, "gift2/gold1.png");
                setText(label, "金币x" + amount);
            } else if (item.type == "tool" && item.id == "kill") {
                setImage(image, "gift2/tool1.png");
                setText(label, "必杀x" + amount);
            } else if (item.type == "tool") {
                // Every tool other than "kill" is shown as a shield, so the test for "kill" has to
                // come first.
                setImage(image, "gift2/tool2.png");
                setText(label, "护盾x" + amount);
            } else if (item.type == "power") {
                setImage(image, "gift2/power2.png");
                setText(label, "能量x" + amount);
            }
        }
    } else if (id >= 2 && id <= 4) {
        setShown(Panel_detail2, true);
        if (!content || !Panel_detail2) return;
        // Searched from the panel, not the root: Panel_detail3 uses the same widget names.
        auto* image = findWidget<engine::Picture>(Panel_detail2, "Image_element1");
        auto* label1 = findWidget<engine::Text>(Panel_detail2, "Label_1");
        auto* label2 = findWidget<engine::Text>(Panel_detail2, "Label_2");
        // Goes by type, not position, so the items may come in any order: gold fills the second
        // label, the equipment fills the picture and the first label.
        for (const GiftPackItem& item : *content) {
            if (item.type == "gold") {
                setText(label2, "赠送金币x" + std::to_string(item.num));
            } else if (item.type == "role") {
                setImage(image, "gift2/jiti.png");
                // The name and grade in this text and the two below are fixed, not read from the
                // item, so a different item in the pack needs a new text here.
                setText(label1, "购买获得A级“天使穆锐”机体");
            } else if (item.type == "weapon") {
                setImage(image, "gift2/wuqi.png");
                setText(label1, "购买获得A级“女武神”武器");
            } else if (item.type == "protect") {
                setImage(image, "gift2/hudun.png");
                setText(label1, "购买获得A级“宙斯盾”护甲");
            }
        }
    } else {
        // Packs 6, 7 and 14; pack 7 shows the panel as laid out.
        setShown(Panel_detail1, true);
        // This branch does not use content, so it works without a pack entry.
        if (!Panel_detail1) return;
        auto* image16 = findWidget<engine::Picture>(Panel_detail1, "Image_16");
        auto* image63 = findWidget<engine::Picture>(Panel_detail1, "Image_63");
        auto* atlas = findWidget<engine::DigitText>(Panel_detail1, "AtlasLabel_62");
        auto* label = findWidget<engine::Text>(Panel_detail1, "Label_26");
        if (id == 14) {
            setImage(image63, "gift2/wuqiong.png");
            // The digits are hidden because this pack shows a picture and a text instead of an
            // amount.
            setShown(atlas, false);
            setText(label, "购买获得无限能量");
        } else if (id == 6) {
            setShown(atlas, false);
            setShown(image63, false);
            setImage(image16, "gift2/gold2.png");
            // The amount is fixed text, not taken from content; a change to what pack 6 pays must
            // be repeated here.
            setText(label, "购买获得8000金币");
            // Only x changes, to half the picture's width (60 for a picture 120 wide), while y
            // stays as laid out. Both widgets are needed for this.
            if (label && image16)
                label->setPosition(image16->contentSize().width / 2, label->position().y);
        }
    }
}

void GiftPop::initUI3() {
    if (!loadUI("res/ui/GiftPackage3.ExportJson")) return;
    engine::Widget* root = m_widget.get();
    Image_title = findWidget<engine::Picture>(root, "Image_31");
    if (const char* title = titleFrame(id)) setImage(Image_title, title);
    auto* detailImage = findWidget<engine::Picture>(root, "Image_detail");
    auto* detailPanel = findWidget<engine::Panel>(root, "Panel_detail");
    // From 15 up one picture of text takes the place of the item panel. Pack 16 gets none here:
    // its picture depends on the shop tab and comes from setDetailImage().
    if (id >= 15) {
        setShown(detailPanel, false);
        if (id == 15) setImage(detailImage, "gift2/text_fuhuo.png");
        if (id == 17) setImage(detailImage, "gift2/text_tongguang.png");
        if (id == 18) setImage(detailImage, "gift2/text_jiesuo.png");
    } else {
        // Packs 9 and 10 keep the item panel; 9 shows it as laid out, 10 swaps the item's picture.
        setShown(detailImage, false);
        if (id == 10 && detailPanel)
            setImage(findWidget<engine::Picture>(detailPanel, "Image_element"), "gift2/tool2.png");
    }
}

void GiftPop::setDetailImage(int srcId) {
    // Call it after construction, as it needs the loaded layout; for every pack but 16 it does
    // nothing.
    if (id != 16 || !m_widget) return;
    const char* frame = srcId == 1   ? "gift2/text_jiti.png"
                        : srcId == 2 ? "gift2/text_wuqi.png"
                        : srcId == 3 ? "gift2/text_hujia.png"
                                     : nullptr;
    // A tab other than 1, 2 or 3 is logged and leaves the present picture alone.
    if (!frame) {
        engine::log("[GiftPop:setDetailImage]: 没有这个页签", srcId);
        return;
    }
    setImage(findWidget<engine::Picture>(m_widget.get(), "Image_detail"), frame);
}

void GiftPop::addChuXiaoUI() {
    if (!Panel) return;
    auto kuang = engine::Picture::create(engine::PictureRef::frame("gift/kuang.png"));
    kuang->setPosition(270, 400);
    auto sale = engine::Picture::create(engine::PictureRef::frame("gift/text_remai.png"));
    engine::Size size = kuang->contentSize();
    // In the frame's own coordinates: the text is its child, so it follows the moves and scales
    // applied to the frame below.
    sale->setPosition(size.width / 2, size.height / 2);
    kuang->addChild(sale);
    Panel->addChild(kuang, 10);
    // Plain pointers; the panel's tree owns both pictures, so they are valid only while that tree
    // exists.
    Image_kuang = kuang.get();
    Image_sale = sale.get();
    if (id == 5) {
        kuang->setPosition(150, 480);
        kuang->setScale(1.2f);
    } else if (id == 1) {
        kuang->setPosition(250, 430);
    } else if (id >= 2 && id <= 4) {
        kuang->setPosition(250, 430);
        // Packs 2 to 4 use the same place as pack 1 but a different text on the badge.
        sale->loadTexture("gift/text_chuxiao.png");
    } else if ((id >= 6 && id <= 8) || id == 14) {
        kuang->setPosition(210, 430);
    } else {
        // Packs such as 9, 10 and 15 to 18 keep the (270, 400) set above and are only made
        // smaller.
        kuang->setScale(0.9f);
    }
}

void GiftPop::initButton() {
    engine::WeakPtr<GiftPop> self(this);
    if (Button_close) {
        // The phase is passed on unfiltered; onCancelClick() and onBuyClick() themselves react
        // only to Ended.
        Button_close->setTouchHandler([self](engine::Widget* sender, engine::TouchPhase phase) {
            if (GiftPop* pop = self.get()) pop->onCancelClick(sender, phase);
        });
    }
    // The glow is a child of the buy button, so without the button there is nothing more to set
    // up.
    if (!Button_buy) return;
    Button_buy->setTouchHandler([self](engine::Widget* sender, engine::TouchPhase phase) {
        if (GiftPop* pop = self.get()) pop->onBuyClick(sender, phase);
    });
    // Loaded afresh so that the glow starts from its file's first frame.
    auto& cache = engine::SkeletonStore::instance();
    cache.removeFile(PURCHASE_GLOW_FILE);
    cache.addFile(PURCHASE_GLOW_FILE);
    auto glow = engine::Armature::create("purchaseButton");
    glow->play("Button");
    engine::Size size = Button_buy->contentSize();
    // Measured inside the button: for one of 200 x 80 the glow sits at (99, 42). As a child it
    // moves along with the button and the pop-in.
    glow->setPosition(size.width / 2 - 1, size.height / 2 + 2);
    if (id == 5) {
        glow->setScale(1.59f, 1.5f);
    } else {
        glow->setScale(1.43f);
    }
    Button_buy->addChild(glow, 1);
}

// Replaces the base version without calling it: both flags are ignored, the screen is always
// dimmed at 100, and _mask stays null because _dim takes its role. A second call adds no second
// dim and only plays the pop-in again.
void GiftPop::showModal(bool, bool) {
    if (!_dim) {
        // It claims every touch that reaches it, so a tap beside the panel reaches nothing
        // below; without a layout it is the only way out and closes the offer.
        auto dim = screenMask(100);
        if (!m_widget) {
            engine::WeakPtr<GiftPop> self(this);
            dim->setTouchHandler([self](engine::Widget* sender, engine::TouchPhase phase) {
                if (GiftPop* pop = self.get()) pop->onCancelClick(sender, phase);
            });
        }
        // Below the layout, which is at 2, so the panel's buttons get their touches before the dim
        // does.
        addChild(dim, 0);
        _dim = dim.get();
    }
    // Panel is null without a layout, and popIn() then does nothing.
    popIn(Panel);
}

void GiftPop::onBuyClick(engine::Widget*, engine::TouchPhase eventType) {
    if (eventType != engine::TouchPhase::Ended) return;
    engine::RefPtr<GiftPop> keep(this);  // the grant's refreshes may touch the scene
    // The goods are granted before the battle resumes, so it goes on with them already given.
    GrantGiftPackage(id);
    // The event name carries the pack number, such as "package_14".
    engine::analytics().event("package_" + std::to_string(id), "event");
    // g_gameLayer is set only during a battle, so from the menu there is nothing to resume. Pack 8
    // leaves the battle's state alone, here and on cancel.
    if (g_gameLayer && id != 8) offerHooks().resumeBattle();
    // Called directly instead of through Close(); keep holds the popup until this function
    // returns.
    removeFromParent();
}

void GiftPop::onCancelClick(engine::Widget*, engine::TouchPhase eventType) {
    if (eventType != engine::TouchPhase::Ended) return;
    // The hooks and the removal below may release the popup, while id is still read between them.
    engine::RefPtr<GiftPop> keep(this);
    OfferHooks& hooks = offerHooks();
    if (g_gameLayer && id != 8) {
        hooks.resumeBattle();
        // Turning down pack 15 in battle leads to gameOver(false), and only after the battle has
        // been resumed.
        if (id == 15) hooks.gameOver(false);
    }
    // The order matters: menuExists is checked for being set before it is called, and
    // menuShowsShop is asked only once a menu is known to exist. Turning down pack 6 thus leads to
    // the shop's gold tab, unless the shop is already showing.
    if (id == 6 && hooks.menuExists && hooks.menuExists() && !hooks.menuShowsShop()) {
        // Cleared before the shop is opened, so that code run by the hook finds the flag already
        // off.
        isPopGifPackage = false;
        hooks.openShopGoldTab();
    }
    // Comes last, so the hooks above run while the popup is still in the scene.
    removeFromParent();
}
