// The battle's backdrop: the level's map as horizontal strips of images scrolling left without
// end, strips further back slower. The battle scene calls update(dt) once a frame, before the
// director; nothing else moves it.
//
// Contract:
// - The front strip moves `_speed` x `_speedRate` units a second, each strip further back
//   `_speedReduce` times as fast as the one before it.
// - A strip moves its leftmost image behind its right end when that end would come into the
//   screen, at most one image per strip and frame.
// - An unknown map name gives one log line and an empty backdrop.
#pragma once

#include <string>
#include <vector>

#include "data/MapDefine.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// One strip of the backdrop, in its own coordinates; the strip node itself slides left.
class MoveLayer : public engine::Node {
public:
    explicit MoveLayer(const MapStrip& strip);

    // True when, after moving `distance` more, the strip's right end would be at or inside the
    // screen's right edge.
    bool checkAddElement(double distance) const;
    // Moves the image with the smallest x (the first on a tie) to the strip's right end.
    void addElement();

    struct Element {
        engine::Sprite* sprite;
        double width;
        double height;
        double x;
    };

    int _minSpace = 0;
    int _maxSpace = 0;
    double _startX = 0;  // where the next image's left edge goes
    double _x = 0;       // the strip's offset, 0 at first and falling
    std::vector<Element> _sprites;

private:
    int gap() const;
};

class MapLayer : public engine::Layer {
public:
    explicit MapLayer(std::string mapName, double speedRate = 1);

    void onEnter() override;
    void onExit() override;

    // Rates below 0 (and NaN) are ignored.
    void setSpeedRate(double rate);
    void update(double dt);
    void Pause() { _pause = true; }
    void Resume() { _pause = false; }

    std::string _name;
    double _speedRate = 1;
    double _speed = 100;
    double _speedReduce = 0.6;
    std::vector<MoveLayer*> _layers;  // front first; children of this layer
    bool _pause = false;
};
