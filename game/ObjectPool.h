// Every battle object of one battle, made up front as hidden children of the game layer and
// handed out last in, first out.
//
// Contract:
// - Construction makes each type's initial stock (bullets 200, items 100, tools 5, enemies 15,
//   heroes 1, lasers 10) as hidden children of g_gameLayer at the type's z-order, slots 1 to
//   capacity, the highest slot on top of the free stack. g_gameLayer must be set.
// - getObject() pops the top of the type's free stack (busy, `_frame` 0, shown); a type that
//   runs dry doubles its stock first. Nothing is ever created elsewhere.
// - recycleObject() marks the object free (not busy, `_frame` 0, hidden, on top of the free
//   stack) and only then calls its onRecycle(), so whatever that sets off and takes an object
//   of the same type gets this very object back. An object that is not busy is refused with
//   a log line (a second recycle would hand one object out twice).
// - removeAllObjects() recycles every busy object and then removes and releases every object,
//   type by type in creation order, lasers last.
// Handing out and taking back are constant time and allocate nothing once a type has grown.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"

class Object;

class ObjectPool {
public:
    ObjectPool();
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    Object* getObject(int objectType);
    void recycleObject(Object* o);
    void removeAllObjects();

    int capacity(int objectType) const;
    size_t freeCount(int objectType) const;
    size_t busyCount(int objectType) const;
    // The object on top of a type's free stack (the next to be handed out), or nullptr.
    Object* topFree(int objectType) const;

private:
    struct Record {
        std::vector<engine::RefPtr<Object>> free;  // top is the back
        std::vector<engine::RefPtr<Object>> busy;  // indexed by slot; empty when free
        size_t busyCount = 0;
    };

    void init();
    engine::RefPtr<Object> create(int objectType) const;
    // Makes slots from..to of a type, hidden, bottom of the free stack first.
    void fill(int objectType, int from, int to);
    Record* record(int objectType);
    const Record* record(int objectType) const;

    Record _bulletList, _itemList, _toolList, _enemyList, _heroList, _laserList;
    std::map<int, Record*> _allList;
    std::map<int, int> _capacity;
    std::map<int, int> _zorder;
    std::vector<int> _index;
    bool _removed = false;
};
