// The offer popup: one gift pack shown over a dimmed screen, with its title, a detail panel
// describing the content, a sale badge, a glowing accept button and a close button.
//
// Contract:
// - Made only by the offer gate, which adds it to the running scene at z-order 200 and calls
//   showModal(). Construction builds everything for pack `id` (param {"id": n}): the layout
//   ("res/ui/GiftPackage.ExportJson" for pack 5, "GiftPackage2" for 1-4, 6-8 and 14,
//   "GiftPackage3" for the rest) at z-order 2, the title, the detail, the badge, the buttons.
// - showModal() ignores its arguments: a black layer at opacity 100 under the layout, which
//   swallows every touch that reaches it and does nothing with it (the popup never closes on a
//   tap beside its panel, and nothing below hears it), then "Panel_1" pops in.
// - Accept ("Button_buy", ended phase): the pack is granted, "package_<id>" / "event" is
//   sent, the battle resumes when there is one (never for pack 8, which leaves the pause popup's
//   battle paused), then the popup removes itself.
// - Close ("Button_close", ended phase): the battle resumes as above, and for pack 15 then
//   ends as lost; pack 6 closed in the menu while the shop is not shown arms the gate's
//   one-shot skip and opens the shop's gold tab; then the popup removes itself.
// - A layout that cannot be read leaves one log line; the dim layer then takes the close.
#pragma once

#include <vector>

#include "data/GiftPackDefine.h"
#include "engine/platform/Json.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/TextWidgets.h"
#include "ui/Base.h"

class GiftPop : public Base {
public:
    explicit GiftPop(const engine::Json& param);

    void init();
    // The layouts: 1 (pack 5), 2 (packs 1-4, 6-8, 14), 3 (the others).
    void initUI1();
    void initUI2();
    void initUI3();
    // Pack 16 only: the detail text of the hangar tab asking (1 fighters, 2 weapons, 3 armour).
    void setDetailImage(int srcId);
    void initButton();
    void onBuyClick(engine::Widget* sender, engine::TouchPhase eventType);
    void onCancelClick(engine::Widget* sender, engine::TouchPhase eventType);
    // The sale badge on Panel_1.
    void addChuXiaoUI();
    void showModal(bool isColor = false, bool disclick = false) override;

    // The dim layer under the layout, once showModal() made it.
    engine::Panel* dimLayer() const { return _dim; }

    int id = 0;
    const std::vector<GiftPackItem>* content = nullptr;  // nullptr for packs 14-18
    engine::RefPtr<engine::Widget> m_widget;
    engine::Panel* Panel = nullptr;
    engine::Picture* Image_title = nullptr;
    engine::Panel* Panel_detail1 = nullptr;
    engine::Panel* Panel_detail2 = nullptr;
    engine::Panel* Panel_detail3 = nullptr;
    engine::Picture* Image_kuang = nullptr;
    engine::Picture* Image_sale = nullptr;
    engine::Button* Button_close = nullptr;
    engine::Button* Button_buy = nullptr;

private:
    // Loads a layout into m_widget at z-order 2 and finds the widgets all layouts share.
    bool loadUI(const char* file);

    engine::Panel* _dim = nullptr;
};
