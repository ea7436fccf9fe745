// The base of every battle object: a plain scene-graph node with a shadow position, a speed,
// a bounding box and a collision box, the three collision gates and the off-screen rule.
//
// Contract:
// - Every battle object is made by the object pool as a hidden child of the game layer and
//   lives as long as the pool. It is handed out, configured by its class's init(), updated by
//   the director once per frame and returned to the pool when update() or onCollision()
//   answers true; the pool then calls onRecycle().
// - `_x`, `_y` always equal the node's position after setPosition(); battle logic reads the
//   shadow, never the node. Code that moves an object by a node action writes the node's
//   position back into the shadow when the action ends.
// - A pair collides only when both objects have `_ready`, `_collisionable` and `_init` set and
//   their collision boxes overlap (touching edges count).
#pragma once

#include <string>
#include <vector>

#include "Global.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class ObjectList;

// Speed in units per second and heading in radians (anticlockwise, 0 right), with the
// velocity components derived from them.
struct ObjectSpeed {
    double value = 0;
    double radian = 0;
    double x = 0;
    double y = 0;
};

// A box as (left, bottom, width, height) in design units.
struct ObjectBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

class Object : public engine::Node {
public:
    Object();
    ~Object() override;

    // Turns the node's enter and exit hooks on (they always are here).
    void initObject();
    // Stores speed and heading and derives the velocity; unless fixed, turns the node to face
    // the heading.
    void setSpeed(double value, double radian, bool fixed = false);
    // Writes the shadow and the node's position.
    void setPosition(double x, double y);
    // Gives the node the rotation (degrees clockwise) only when it differs from `_rotation`.
    void setRotation(double r);
    ObjectBox boundingBox() const;
    ObjectBox collisionBox() const;
    // True when off the design screen by at least half the object's own size.
    bool outOfScreen() const;
    // The next update answers true. Lasers extend it (their owner gives them up at once).
    virtual void forceRemove();

    // One frame; true asks the director to take the object off its list and recycle it.
    virtual bool update(double dt);
    // A collision with `other`; true asks for removal. The base answers true.
    virtual bool onCollision(Object* other);
    // The class's reset when the pool takes the object back (the pool already holds it free).
    virtual void onRecycle();
    // While DRAW_RECT is on for this object's type (DRAW_OBJECT_TYPE, or every type when it is
    // OBJECT_TYPE_INVALID): adds the bounding box (red outline, width 2, red centre dot), the
    // collision box (green outline, width 1, green centre dot) and a blue dot at each shoot
    // point as children, at their true size on the node's current scale and turned back
    // against its rotation (the boxes are axis-aligned), recorded in
    // `_drawNode` until the next recycle. Fighters and bullets call it at the end of init().
    void debugDraw();
    // Offsets from the centre, in battle units, of the points the object fires from.
    virtual std::vector<engine::Vec2> debugShootPoints() const { return {}; }

    // The three collision gates together.
    bool canCollide() const { return _ready && _collisionable && _init; }

    int _objectType = OBJECT_TYPE_INVALID;
    int _objectSubType = OBJECT_SUBTYPE_INVALID;
    engine::RefPtr<engine::Node> _appearance;
    std::string _resId;
    bool _busy = false;
    int _objectPoolIndex = 0;
    int _frame = 0;
    bool _ready = false;
    bool _collisionable = true;
    bool _init = false;
    double _x = 0;
    double _y = 0;
    double _width = 0;
    double _height = 0;
    double _cx = 0;
    double _cy = 0;
    double _cwidth = 0;
    double _cheight = 0;
    ObjectSpeed _speed;
    double _rotation = 0;
    bool _forceRemove = false;
    std::vector<engine::RefPtr<engine::Node>> _drawNode;

private:
    friend class ObjectList;
    // Where the object sits in a director list, for removal in constant time.
    ObjectList* _list = nullptr;
    size_t _listIndex = 0;
};

// The design screen's width (height is 640).
double screenWidth();
constexpr double SCREEN_HEIGHT = 640;
