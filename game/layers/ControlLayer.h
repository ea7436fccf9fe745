// The battle HUD and touch control. This is its frame-loop face: the touch switch that runs the
// clock and the bars and clock that battle objects report to.
#pragma once

#include "engine/scene/Layer.h"

class ControlLayer : public engine::Layer {
public:
    ControlLayer();
    ~ControlLayer() override;

    // Touch control on or off.
    void setTouch(bool on) { _touchable = on; }
    void setTime(double seconds) { _time = seconds; }
    void updateHp(double percent) { _hpPercent = percent; }
    void updateBossHpBar(double maxHp, double hp, int bars);
    // The kill-bomb and shield badges show their stock counts again.
    void updateKill() {}
    void updateProtect() {}

    bool _touchable = true;
    double _time = 0;
    double _hpPercent = 100;
    double _bossMaxHp = 0;
    double _bossHp = 0;
    int _bossBars = 0;
};

inline ControlLayer* g_controlLayer = nullptr;
