// The battle's object pool.
#include "ObjectPool.h"

#include <string>

#include "engine/core/Log.h"
#include "layers/GameLayer.h"
#include "objects/Bullet.h"
#include "objects/Enemy.h"
#include "objects/Hero.h"
#include "objects/Item.h"
#include "objects/Laser.h"
#include "objects/Tool.h"

namespace {

// Used just for log text; an unknown type gives "?" instead of a null pointer, which could not be
// appended to a std::string.
const char* typeWord(int type) {
    switch (type) {
        case OBJECT_TYPE_BULELT: return "子弹";
        case OBJECT_TYPE_ITEM: return "Item";
        case OBJECT_TYPE_TOOL: return "道具";
        case OBJECT_TYPE_ENEMY: return "敌机";
        case OBJECT_TYPE_HERO: return "主角";
        case OBJECT_TYPE_LASER: return "激光";
        default: return "?";
    }
}

}  // namespace

ObjectPool::ObjectPool() { init(); }

ObjectPool::~ObjectPool() {
    // _removed keeps the destructor from repeating a removal that was already done explicitly.
    if (!_removed) removeAllObjects();
}

void ObjectPool::init() {
    // This order drives both the initial fill and removeAllObjects().
    _index = {OBJECT_TYPE_BULELT, OBJECT_TYPE_ITEM,  OBJECT_TYPE_TOOL,
              OBJECT_TYPE_ENEMY,  OBJECT_TYPE_HERO, OBJECT_TYPE_LASER};
    // The map holds addresses of this pool's own members, so a copied map would still point at the
    // first pool's lists.
    _allList = {{OBJECT_TYPE_BULELT, &_bulletList}, {OBJECT_TYPE_ITEM, &_itemList},
                {OBJECT_TYPE_TOOL, &_toolList},     {OBJECT_TYPE_ENEMY, &_enemyList},
                {OBJECT_TYPE_HERO, &_heroList},     {OBJECT_TYPE_LASER, &_laserList}};
    _capacity = {{OBJECT_TYPE_BULELT, 200}, {OBJECT_TYPE_ITEM, 100}, {OBJECT_TYPE_TOOL, 5},
                 {OBJECT_TYPE_ENEMY, 15},   {OBJECT_TYPE_HERO, 1},   {OBJECT_TYPE_LASER, 10}};
    _zorder = {{OBJECT_TYPE_BULELT, ZORDER_OBJECT_BULLET}, {OBJECT_TYPE_ITEM, ZORDER_OBJECT_ITEM},
               {OBJECT_TYPE_TOOL, ZORDER_OBJECT_TOOL},     {OBJECT_TYPE_ENEMY, ZORDER_OBJECT_ENEMY},
               {OBJECT_TYPE_HERO, ZORDER_OBJECT_HERO},     {OBJECT_TYPE_LASER, ZORDER_OBJECT_LASER}};
    engine::log("[ObjectPool:init]:====================");
    for (int type : _index) {
        int cap = _capacity[type];
        engine::log(std::string("[ObjectPool:init]: 初始化对象[") + typeWord(type) + "] 数量: " +
                    std::to_string(cap));
        fill(type, 1, cap);
    }
}

engine::RefPtr<Object> ObjectPool::create(int type) const {
    switch (type) {
        case OBJECT_TYPE_BULELT: return engine::makeRef<Bullet>();
        case OBJECT_TYPE_ITEM: return engine::makeRef<Item>();
        case OBJECT_TYPE_TOOL: return engine::makeRef<Tool>();
        case OBJECT_TYPE_ENEMY: return engine::makeRef<Enemy>();
        case OBJECT_TYPE_HERO: return engine::makeRef<Hero>();
        case OBJECT_TYPE_LASER: return engine::makeRef<Laser>();
        default: return nullptr;
    }
}

// Serves the initial stock and later growth alike. Bullets start with fill(type, 1, 200); the
// first growth calls fill(type, 201, 400) and leaves the 200 lent objects in their slots. The type
// must be one listed in init(), since neither the record nor the created object is tested for
// null.
void ObjectPool::fill(int type, int from, int to) {
    Record* r = record(type);
    r->free.reserve(r->free.size() + (to - from + 1));
    // Slots count from 1, so the highest one needs to + 1 entries and entry 0 stays empty.
    // Resizing keeps the entries of objects already lent.
    r->busy.resize(to + 1);
    int z = _zorder[type];
    for (int j = from; j <= to; ++j) {
        engine::RefPtr<Object> o = create(type);
        o->setVisible(false);
        o->_busy = false;
        // The slot number stays with the object for life; recycleObject() uses it to find the
        // entry in constant time.
        o->_objectPoolIndex = j;
        r->free.push_back(o);
        if (g_gameLayer) g_gameLayer->addChild(o, z);
    }
}

ObjectPool::Record* ObjectPool::record(int type) {
    auto it = _allList.find(type);
    return it == _allList.end() ? nullptr : it->second;
}

const ObjectPool::Record* ObjectPool::record(int type) const {
    auto it = _allList.find(type);
    return it == _allList.end() ? nullptr : it->second;
}

// The pointer returned is borrowed: the pool keeps its own reference in busy until recycleObject()
// takes the object back.
Object* ObjectPool::getObject(int type) {
    Record* r = record(type);
    if (!r) {
        engine::log("[ObjectPool:getObject]: unknown object type", type);
        return nullptr;
    }
    if (r->free.empty()) {
        int n = _capacity[type];
        // The new stock gets the slots above the old ones. With 15 enemies all lent, capacity
        // becomes 30, slots 16 to 30 are made, and slot 30 is handed out next.
        _capacity[type] = 2 * n;
        engine::log("[ObjectPool:getObject]:缓存池容量不足, 扩充一倍");
        engine::log(std::string("[ObjectPool:getObject]: ") + typeWord(type), type, 2 * n);
        fill(type, n + 1, 2 * n);
    }
    engine::RefPtr<Object> o = std::move(r->free.back());
    r->free.pop_back();
    // Taken before the reference is moved into busy, because o no longer holds the object after
    // that.
    Object* p = o.get();
    r->busy[p->_objectPoolIndex] = std::move(o);
    ++r->busyCount;
    p->_busy = true;
    p->_frame = 0;
    p->setVisible(true);
    return p;
}

void ObjectPool::recycleObject(Object* o) {
    if (!o) return;
    Record* r = record(o->_objectType);
    // Taking back twice, or what another pool lent, would hand one object to two users later.
    if (!r || !o->_busy || o->_objectPoolIndex <= 0 ||
        o->_objectPoolIndex >= static_cast<int>(r->busy.size()) ||
        r->busy[o->_objectPoolIndex].get() != o) {
        engine::log("[ObjectPool:recycleObject]: object is not busy, ignored", o->_objectType,
                    o->_objectPoolIndex);
        return;
    }
    o->_busy = false;
    o->_frame = 0;
    o->setVisible(false);
    // Moving the reference empties the busy slot and keeps the object alive, so o is still valid
    // for onRecycle() below.
    r->free.push_back(std::move(r->busy[o->_objectPoolIndex]));
    --r->busyCount;
    o->onRecycle();
}

void ObjectPool::removeAllObjects() {
    engine::log("[ObjectPool:removeAllObjects]:================");
    _removed = true;
    for (int type : _index) {
        Record* r = record(type);
        // Goes by index and reads the size on each pass, because onRecycle() may take objects from
        // the pool and a growth would reallocate busy, breaking iterators.
        for (size_t slot = 0; slot < r->busy.size(); ++slot) {
            Object* o = r->busy[slot].get();
            if (o) recycleObject(o);
        }
        // Detached from the layer while free still holds the references; clearing the list first
        // would leave nothing to detach them through.
        for (auto& o : r->free) o->removeFromParent();
        r->free.clear();
        r->busy.clear();
        r->busyCount = 0;
    }
}

// Gives the stock including growth, 400 for bullets after one doubling. removeAllObjects() does
// not lower it.
int ObjectPool::capacity(int type) const {
    auto it = _capacity.find(type);
    return it == _capacity.end() ? 0 : it->second;
}

size_t ObjectPool::freeCount(int type) const {
    const Record* r = record(type);
    return r ? r->free.size() : 0;
}

size_t ObjectPool::busyCount(int type) const {
    const Record* r = record(type);
    // Read from the counter because busy.size() is the number of slots plus one, not the number of
    // objects lent.
    return r ? r->busyCount : 0;
}

// Just looks: the object stays free and hidden, and the next getObject() or recycleObject() of the
// type changes the answer.
Object* ObjectPool::topFree(int type) const {
    const Record* r = record(type);
    return r && !r->free.empty() ? r->free.back().get() : nullptr;
}
