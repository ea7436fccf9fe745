// The battle's backdrop layer, named by the level's map; it scrolls in its update.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

class MapLayer : public engine::Layer {
public:
    MapLayer(std::string mapName, double speedRate);

    void setSpeedRate(double rate) { _speedRate = rate; }
    void update(double dt);

    std::string _mapName;
    double _speedRate = 1;
};
