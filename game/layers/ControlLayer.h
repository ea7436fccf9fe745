// The battle HUD and touch control: the hero's HP bar, the boss's stacked bars, the run clock,
// the kill-bomb and shield buttons with their stock badges and cooldown overlays, the pause
// button, the gift boxes, and the one-finger drag that steers the hero.
//
// Contract:
// - g_controlLayer is this layer from its construction until the battle scene exits (or the
//   layer is destroyed). Everything is built in code at construction from frames of the battle
//   sheet "res/ui/img/run" (and "gift2" for the boxes); a missing frame only logs.
// - The drag listener is attached to the layer itself, so it is asked after the layer's own
//   widgets and after anything drawn above the layer (popups). It claims every touch that
//   begins; the first finger that begins while the director is not paused and no finger is
//   tracked steers the hero 1:1, its centre held a quarter of its box inside the screen.
//   A lifted or cancelled tracked finger is forgotten, paused or not.
// - setTouch(on) sets _touchable (buttons, gift boxes and the director's clock answer only
//   while it is on) and enables or disables the drag listener; switching off also forgets the
//   tracked finger, whose end would never reach a disabled listener.
// - The tool buttons' cooldowns are node actions of their overlays: they run during a pause
//   and slow with the global time scale.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace engine {
class Button;
class Label;
class ProgressBar;
class RadialProgress;
class Sprite;
class TouchListener;
class Widget;
}  // namespace engine

class ControlLayer : public engine::Layer {
public:
    static constexpr int MAX_HP_BAR_NUM = 5;

    // One tool button: its overlay and whether its cooldown is over.
    struct ToolButton {
        engine::Button* button = nullptr;
        engine::RadialProgress* progress = nullptr;
        bool enable = true;
    };

    ControlLayer();
    ~ControlLayer() override;

    void onEnter() override;
    void onExit() override;

    void initUI();
    void initGiftPoint();
    // Builds the gift boxes again (after a one-time pack was taken).
    void refreshPackageLayer();

    void setTouch(bool enable);
    // The hero's HP in percent, 0 to 100.
    void updateHp(double percent);
    void showBossHpBar(int num);
    void hideBossHpBar();
    void updateBossHpBar(double maxHp, double hp, int num);
    // The badges show the stock counts.
    void updateKill();
    void updateProtect();
    // The clock shows the whole seconds of num.
    void setTime(double num);

    // The drag.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchCancelled(const engine::Touch& touch);
    // Buttons and boxes; game code may pass a null sender.
    void onPauseBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void onKillBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void onProtectBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void onXinshouClick(engine::Widget* sender, engine::TouchPhase eventType, int i);

    engine::Vec2 _touchPos;
    std::optional<int> _touchId;
    bool _touchable = true;
    engine::RefPtr<engine::TouchListener> _listener;
    engine::ProgressBar* _heroHpBar = nullptr;
    engine::Sprite* _bossHpBarBg = nullptr;
    std::array<engine::ProgressBar*, MAX_HP_BAR_NUM> _bossHpBar{};  // bars 1 to 5
    int _curHpBarIndex = MAX_HP_BAR_NUM;
    engine::Label* _labelKill = nullptr;
    engine::Label* _labelProtect = nullptr;
    engine::Label* Label_time = nullptr;
    engine::Layer* packageLayer = nullptr;
    engine::Button* _pauseButton = nullptr;
    ToolButton _kill;
    ToolButton _protect;

    // The last values shown or reported by the battle.
    double _time = 0;
    std::string _clockText;  // the clock's text, kept so that a new second allocates nothing
    double _hpPercent = 100;
    double _bossMaxHp = 0;
    double _bossHp = 0;
    int _bossBars = 0;

private:
    engine::Button* addToolButton(const char* frame, engine::Vec2 pos, ToolButton& tool,
                                  engine::Label*& label);
    // The cooldown of a pressed tool button: the overlay runs from 100 % to 0 %.
    void startCooldown(ToolButton& tool, double seconds);
    // A tool press passes when its cooldown is over and the stock is above 0; with no stock
    // the battle pauses and `pack` is offered instead.
    bool canUseTool(const ToolButton& tool, const char* key, int pack);
};

inline ControlLayer* g_controlLayer = nullptr;
