// The top bar, the navigation between the menu's content layers and the power recovery.
#include "ui/UIMainLayer.h"

#include <cstdio>

#include "DataManager.h"
#include "Global.h"
#include "SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "scenes/MainScene.h"
#include "ui/EmailPop.h"
#include "ui/UIMapLayer.h"
#include "ui/UIShopLayer.h"

namespace {

// In seconds, so one point every two minutes.
constexpr int kDefaultRecoverTime = 120;

void playSound(const char* name) {
    if (g_sm) g_sm->playSound(name);
}

// Seconds per regained point. A record with no positive period would divide by zero; it
// recovers at the default pace instead.
std::int64_t recoverPeriod() {
    // Reads g_data without a check, so the caller must have made sure of the record; recoverPower
    // does so first.
    if (g_data->powerRecoverTime > 0) return g_data->powerRecoverTime;
    engine::log("[UIMainLayer:Timing]: powerRecoverTime 无效, 使用默认值",
                g_data->powerRecoverTime);
    return kDefaultRecoverTime;
}

std::int64_t powerCap() {
    // One operand is widened before the addition, so the sum of the two limits is formed in 64
    // bits and cannot overflow an int.
    return static_cast<std::int64_t>(g_data->maxPower) + g_data->AddmaxPower;
}

void save() {
    if (g_dm) g_dm->saveData();
}

// Touch handler that acts on the ended phase.
template <typename F>
engine::TouchHandler onEnded(F fn) {
    // The wrapped function is copied into the handler and outlives this call; the other touch
    // phases are dropped here.
    return [fn](engine::Widget* sender, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) fn(sender);
    };
}

}  // namespace

// init() has to come first: Timing() may write the power label and hang the countdown on
// Panel_gold1, and both are found there.
UIMainLayer::UIMainLayer() {
    init();
    CurLayer = nullptr;
    Timing();
}

void UIMainLayer::init() {
    m_widget = addLayout("res/ui/MainLayer.ExportJson", 0, "[UIMainLayer:init]");
    // Without the layout the widget pointers stay null, which the setters check for, and the top
    // bar callback is not registered.
    if (!m_widget) return;
    engine::Widget* root = m_widget.get();

    if (auto* bg = engine::findWidget<engine::Panel>(root, "Panel_bg")) {
        auto image = engine::Sprite::create("#map/Framebg.png");
        engine::Size screen = engine::Director::get().visibleSize();
        engine::Size size = image->contentSize();
        // An image without a size would make the divisions below divide by zero; it is then left
        // unscaled and still.
        if (size.width > 0 && size.height > 0) {
            float sx = screen.width / size.width, sy = screen.height / size.height;
            // The larger factor covers the screen both ways. A 480 by 640 image on a 960 by 640
            // screen gives sx 2, sy 1 and m 2: it starts stretched to fit, grows to 2.2 and then
            // swings between 2 and 2.2, never uncovering an edge. One round takes 32 s.
            float m = sx > sy ? sx : sy;
            image->setScale(sx, sy);
            image->runAction(engine::repeatForever(
                engine::sequence({engine::scaleTo(15, m + 0.2f), engine::delay(1),
                                  engine::scaleTo(15, m), engine::delay(1)})));
        }
        image->setPosition(0, 0);
        // The negative z-order puts the image behind the panel's other children.
        bg->addChild(image, -1);
    }

    backBtn = engine::findWidget<engine::Button>(root, "Button_back");
    addBtn = engine::findWidget<engine::Button>(root, "Button_add");
    letterBtn = engine::findWidget<engine::Button>(root, "Button_letter");
    Image_tishi = engine::findWidget<engine::Picture>(letterBtn, "Image_tishi");
    AtlasLabel_letter = engine::findWidget<engine::DigitText>(letterBtn, "AtlasLabel_letter");
    Image_N = engine::findWidget<engine::Picture>(letterBtn, "Image_N");
    Panel_gold1 = engine::findWidget<engine::Panel>(root, "Panel_gold1");
    Panel_gold2 = engine::findWidget<engine::Panel>(root, "Panel_gold2");
    Panel_gold3 = engine::findWidget<engine::Panel>(root, "Panel_gold3");
    // The name Label_num occurs in more than one panel, so each label is searched for under its
    // own panel and not under the root.
    Label_power = engine::findWidget<engine::Text>(Panel_gold1, "Label_num");
    Label_jewel = engine::findWidget<engine::Text>(Panel_gold2, "Label_num");
    Label_gold = engine::findWidget<engine::Text>(Panel_gold3, "Label_12");

    engine::WeakPtr<UIMainLayer> self(this);
    // Ties a widget to a member call through a weak pointer; a widget the layout lacks is skipped.
    auto bind = [&](engine::Widget* w, std::function<void(UIMainLayer*, engine::Widget*)> fn) {
        if (!w) return;
        w->setTouchHandler(onEnded([self, fn](engine::Widget* sender) {
            if (UIMainLayer* l = self.get()) fn(l, sender);
        }));
    };
    // The handlers run on the ended phase only, so they pass it on as a constant to methods that
    // check the phase themselves.
    constexpr auto ended = engine::TouchPhase::Ended;
    bind(backBtn, [](UIMainLayer* l, engine::Widget* s) { l->onbackBtnClicked(s, ended); });
    bind(addBtn, [](UIMainLayer* l, engine::Widget* s) { l->onaddBtnClicked(s, ended, 1); });
    bind(letterBtn, [](UIMainLayer* l, engine::Widget* s) { l->onEmailBtnClicked(s, ended); });
    // The power panel opens shop tab 2; the add button and the other two panels open tab 1.
    bind(Panel_gold1, [](UIMainLayer* l, engine::Widget* s) { l->onaddBtnClicked(s, ended, 2); });
    bind(Panel_gold2, [](UIMainLayer* l, engine::Widget* s) { l->onaddBtnClicked(s, ended, 1); });
    bind(Panel_gold3, [](UIMainLayer* l, engine::Widget* s) { l->onaddBtnClicked(s, ended, 1); });

    // Hidden up front, because setLetter() returns early when there is no mail and does not touch
    // Image_N in that case.
    if (Image_N) Image_N->setVisible(false);
    setLetter();

    // Fills the labels once from the record; later values arrive through the callback below.
    if (g_data) {
        setJewel(g_data->jewel);
        setGold(g_data->gold);
        setPower(g_data->power);
    }
    if (g_dm) {
        // The data manager keeps this callback and may outlive the layer, so the layer is held
        // weakly and a call after its end does nothing.
        g_dm->setTopBar([self](DataManager::Currency which, std::int64_t value) {
            UIMainLayer* l = self.get();
            if (!l) return;
            switch (which) {
                case DataManager::Currency::Gold:
                    l->setGold(value);
                    break;
                case DataManager::Currency::Jewel:
                    l->setJewel(value);
                    break;
                case DataManager::Currency::Power:
                    l->setPower(value);
                    break;
            }
        });
    }
}

void UIMainLayer::setGold(std::int64_t gold) {
    if (Label_gold) Label_gold->setString(std::to_string(gold));
}

void UIMainLayer::setJewel(std::int64_t jewel) {
    if (Label_jewel) Label_jewel->setString(std::to_string(jewel));
}

void UIMainLayer::setPower(std::int64_t power) {
    if (!Label_power || !g_data) return;
    if (g_data->UnPower) {
        Label_power->setString("无限体力");
    } else {
        // The cap is computed anew on each call: power 12 with a maximum of 30 and an extra 5
        // reads "12/35".
        Label_power->setString(std::to_string(power) + "/" + std::to_string(powerCap()));
    }
}

// No mail hides the badge and makes the button deaf to taps; 1 to 3 mails show the number; from 4
// on Image_N takes its place.
void UIMainLayer::setLetter() {
    if (!letterBtn || !g_data) return;
    int n = g_data->emailNum;
    if (n == 0) {
        if (Image_tishi) Image_tishi->setVisible(false);
        letterBtn->setTouchEnabled(false);
        return;
    }
    if (Image_tishi) Image_tishi->setVisible(true);
    letterBtn->setTouchEnabled(true);
    if (n > 3) {
        if (AtlasLabel_letter) AtlasLabel_letter->setString("");
        if (Image_N) Image_N->setVisible(true);
    } else {
        if (AtlasLabel_letter) AtlasLabel_letter->setString(std::to_string(n));
        if (Image_N) Image_N->setVisible(false);
    }
}

void UIMainLayer::onbackBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    if (eventType != engine::TouchPhase::Ended) return;
    playSound("sure");
    // The map is where back leads, so the button hides itself. The current layer is hidden before
    // the map becomes the current one.
    if (backBtn) backBtn->setVisible(false);
    if (CurLayer) CurLayer->Show(false);
    CurLayer = g_MainScene ? g_MainScene->MapLayer : nullptr;
    if (CurLayer) CurLayer->Show(true);
}

void UIMainLayer::onaddBtnClicked(engine::Widget*, engine::TouchPhase eventType, int tab) {
    if (eventType != engine::TouchPhase::Ended) return;
    playSound("select");
    UIShopLayer* shop = g_MainScene ? g_MainScene->ShopLayer : nullptr;
    // A tap for the tab already on show does nothing. For another tab of the open shop the code
    // goes on, hiding and showing the shop again before it switches.
    if (shop && CurLayer == shop && shop->curType == tab) return;
    if (CurLayer) CurLayer->Show(false);
    CurLayer = shop;
    if (!shop) return;
    shop->Show(true);
    // Switches the tab by the shop's own click handler, as if its tab had been tapped, hence the
    // ended phase and no sender.
    shop->ChooseTpyeBtnClicked(nullptr, engine::TouchPhase::Ended, tab);
}

void UIMainLayer::onEmailBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    if (eventType != engine::TouchPhase::Ended) return;
    playSound("sure");
    if (!g_MainScene) return;
    auto pop = EmailPop::create();
    g_MainScene->addChild(pop, 10);
    pop->showModal(true);
}

// Expects a count of zero or more: 3725 gives "01:02:05". Hours are not wrapped at 24, so 360000
// gives "100:00:00".
std::string UIMainLayer::countdownText(std::int64_t c) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2lld:%.2lld:%.2lld", static_cast<long long>(c / 3600),
                  static_cast<long long>((c / 60) % 60), static_cast<long long>(c % 60));
    return text;
}

// The first reckoning, made at construction, credits the points earned since the saved oldTime, so
// time spent away from the menu counts too.
void UIMainLayer::Timing() { recoverPower(); }

// The timer's tick, once a second while power is below the cap.
void UIMainLayer::SchTime() { recoverPower(); }

// Power is derived from the wall clock and oldTime, the moment the running period began, not by
// counting ticks, so late or missed ticks lose nothing. Each path ends by showing the countdown
// and running the timer, or by hiding and stopping both.
void UIMainLayer::recoverPower() {
    if (!g_data) return;
    PlayerRecord& d = *g_data;
    const std::int64_t now = engine::wallSeconds();
    const std::int64_t cap = powerCap();
    if (d.power >= cap) {
        // Power above the cap (mail, tasks, packs) stays; recovery counts from now.
        d.oldTime = now;
        save();
        hideCountdown();
        stopTimer();
        return;
    }
    const std::int64_t p = recoverPeriod();
    const std::int64_t e = now - d.oldTime;
    if (e < 0) {
        // The clock was set back: count a fresh period from now rather than wait out the
        // difference with the countdown standing still.
        engine::log("[UIMainLayer:recoverPower]: 时钟回拨", e);
        d.oldTime = now;
        save();
        showCountdown(p);
        startTimer();
        return;
    }
    // With a period of 120, oldTime 1000 and now 1250, e is 250 and r is 10: two points are
    // gained, oldTime becomes 1240 and the countdown shows 110.
    const std::int64_t r = e % p;
    if (e >= p) {
        // Added up in 64 bits and held to the cap before the cast, so a very long absence cannot
        // overflow the int.
        const std::int64_t gained = d.power + e / p;
        d.power = static_cast<int>(gained > cap ? cap : gained);
        // The started part of the next period is kept; setting now instead would lose those r
        // seconds at every gain.
        d.oldTime = now - r;
        // Saved only when a point was gained. Between gains the stored oldTime is still right, so
        // the ticks need no write.
        save();
        setPower(d.power);
    }
    // Checked again, because the points just added may have filled the power up.
    if (d.power >= cap) {
        hideCountdown();
        stopTimer();
    } else {
        // r lies between 0 and p - 1, so the countdown runs from p down to 1 and never shows zero.
        showCountdown(p - r);
        startTimer();
    }
}

void UIMainLayer::showCountdown(std::int64_t seconds) {
    std::string text = countdownText(seconds);
    // The label is made the first time it is needed and reused on later ticks; without Panel_gold1
    // there is nowhere to put it.
    if (!lableLevel) {
        if (!Panel_gold1) return;
        auto label = engine::Label::create(text, "Arial", 22);
        label->setColor({0, 255, 156});
        label->setAnchorPoint({0.5f, 0.5f});
        engine::Size size = label->contentSize();
        // The position is taken from the first text's size and then stays. With the anchor in the
        // middle, a height of 24 puts the centre at -17 and the top edge 5 below the panel's
        // origin.
        label->setPosition(size.width, -size.height / 2 - 5);
        Panel_gold1->addChild(label);
        lableLevel = label.get();
    }
    lableLevel->setString(text);
    lableLevel->setVisible(true);
}

void UIMainLayer::hideCountdown() {
    if (lableLevel) lableLevel->setVisible(false);
}

void UIMainLayer::startTimer() {
    // recoverPower() calls this on every tick below the cap; without the check each tick would add
    // another timer. A handle of 0 means that none is running.
    if (timecount) return;
    engine::WeakPtr<UIMainLayer> self(this);
    timecount = engine::Director::get().scheduler().scheduleRepeating(
        [self]() {
            if (UIMainLayer* l = self.get()) l->SchTime();
        },
        1.0, this);
}

void UIMainLayer::stopTimer() {
    if (!timecount) return;
    engine::Director::get().scheduler().cancel(timecount);
    // Clearing the handle lets startTimer() schedule again and makes a second stop harmless.
    timecount = 0;
}

void UIMainLayer::onEnter() { Base::onEnter(); }

void UIMainLayer::onExit() {
    Base::onExit();
    // Ends the ticks once the layer has left the scene, so the scheduler does not go on calling
    // it.
    stopTimer();
}
