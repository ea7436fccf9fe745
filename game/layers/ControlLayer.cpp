// The HUD layer's state.
#include "layers/ControlLayer.h"

ControlLayer::ControlLayer() { g_controlLayer = this; }

ControlLayer::~ControlLayer() {
    if (g_controlLayer == this) g_controlLayer = nullptr;
}

void ControlLayer::updateBossHpBar(double maxHp, double hp, int bars) {
    _bossMaxHp = maxHp;
    _bossHp = hp;
    _bossBars = bars;
}
