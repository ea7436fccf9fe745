// The scrolling backdrop and its strips.
#include "layers/MapLayer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

// Builds a map's strips from its definition and slides each one left frame by frame.
// MapLayer::update asks a strip whether the coming step would bring its right end onto the screen,
// lets it move its leftmost image there if so, and then shifts the whole strip node. Images
// therefore keep their places in strip coordinates until they are reused. Construction and reuse
// share _startX, which advances past each image placed.
MoveLayer::MoveLayer(const MapStrip& strip) : _minSpace(strip.minspace), _maxSpace(strip.maxspace) {
    _sprites.reserve(strip.image.size());
    for (const MapImage& image : strip.image) {
        auto sprite = engine::Sprite::create("#" + image.path);
        sprite->setAnchorPoint({0, 0});
        sprite->setScale(1);
        sprite->setPosition(static_cast<float>(_startX), image.y);
        addChild(sprite);
        engine::Size size = sprite->contentSize();
        _sprites.push_back({sprite.get(), size.width, size.height, _startX});
        // Neighbours overlap by one unit when there is no gap, so no seam shows.
        _startX += size.width + gap() - 1;
    }
}

int MoveLayer::gap() const {
    // Equal or reversed bounds skip the random draw and give a gap of 0.
    if (_minSpace < _maxSpace) return engine::Random::shared().nextInt(_minSpace, _maxSpace);
    return 0;
}

bool MoveLayer::checkAddElement(double distance) const {
    // With _startX 1000, _x -190 and a step of 20 the end would land at 790, so a screen 800 wide
    // needs another image.
    return _startX + _x - distance <= engine::Director::get().visibleSize().width;
}

void MoveLayer::addElement() {
    if (_sprites.empty()) return;
    Element* first = &_sprites.front();
    for (Element& e : _sprites)
        if (e.x < first->x) first = &e;
    first->x = _startX;
    first->sprite->setPosition(static_cast<float>(_startX), first->sprite->positionY());
    _startX += first->width + gap() - 1;
}

MapLayer::MapLayer(std::string mapName, double speedRate)
    : _name(std::move(mapName)), _speedRate(speedRate) {
    engine::log("[MapLayer:init]:---------------------");
    const MapStrips* strips = MapDefine::find(_name);
    if (!strips) {
        engine::log("[MapLayer:init]: no map", _name);
        return;
    }
    const int n = static_cast<int>(strips->size());
    for (int i = 1; i <= n; ++i) {
        auto layer = engine::makeRef<MoveLayer>((*strips)[i - 1]);
        _layers.push_back(layer.get());
        // With three strips the first gets z-order 3 and the last 1, so the front strip is drawn
        // over those behind it.
        addChild(layer, n - i + 1);
    }
}

void MapLayer::onEnter() { engine::log("[MapLayer:onEnter]:---------------------"); }

void MapLayer::onExit() { engine::log("[MapLayer:onExit]:---------------------"); }

void MapLayer::setSpeedRate(double rate) {
    if (rate >= 0) _speedRate = rate;
}

void MapLayer::update(double dt) {
    if (_pause) return;
    double factor = 1;
    for (MoveLayer* layer : _layers) {
        const double distance = dt * _speed * _speedRate * factor;
        // Asked before _x changes, because the check subtracts the step itself; asking afterwards
        // would count it twice.
        if (layer->checkAddElement(distance)) layer->addElement();
        layer->_x -= distance;
        layer->setPosition(static_cast<float>(layer->_x), layer->positionY());
        // At speed 100 and rate 1 the first three strips move 100, 60 and 36 units a second.
        factor *= _speedReduce;
    }
}
