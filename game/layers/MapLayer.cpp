// The backdrop layer.
#include "layers/MapLayer.h"

MapLayer::MapLayer(std::string mapName, double speedRate)
    : _mapName(std::move(mapName)), _speedRate(speedRate) {}

void MapLayer::update(double) {}
