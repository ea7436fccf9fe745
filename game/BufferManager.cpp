// Buff bookkeeping: registration, the three modes, running down and removal.
#include "BufferManager.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "objects/Fighter.h"

// The mode is not checked here. An unknown one shows up only when addBuffer() meets a buff already
// held: it is logged and the old value stays.
BufferManager::BufferManager(int mode) : _mode(mode) {}

// Live fighters must not keep an index into a manager that is gone.
BufferManager::~BufferManager() { removeAllObjects(); }

// The type decides what lowers a buff: update() handles time and distance, and leaves the value of
// the other types as it is.
int BufferManager::bufferType(int bufferId) {
    switch (bufferId) {
        case BUFFER_ID_MAGNET:
            return BUFFER_TYPE_TIME;
        case BUFFER_ID_SPRINT:
            return BUFFER_TYPE_DISTANCE;
        case BUFFER_ID_PROTECT:
            return BUFFER_TYPE_COUNT;
        default:
            return BUFFER_TYPE_INVALID;
    }
}

BufferManager::Entry* BufferManager::entryOf(const Fighter* object) {
    // Index 0 means not registered; real indexes start at 1.
    if (!object || object->_bufferManageIndex == 0) return nullptr;
    auto it = _objectBufferList.find(object->_bufferManageIndex);
    // An index given out by another manager does not count here.
    if (it == _objectBufferList.end() || it->second.object.get() != object) return nullptr;
    return &it->second;
}

const BufferManager::Entry* BufferManager::entryOf(const Fighter* object) const {
    // The cast only shares the lookup, which changes nothing in the manager.
    return const_cast<BufferManager*>(this)->entryOf(object);
}

void BufferManager::addBuffer(Fighter* object, int bufferId, double bufferParam) {
    if (!object) return;
    if (Entry* e = entryOf(object)) {
        auto it = e->buffers.find(bufferId);
        if (it != e->buffers.end()) {
            // With 5 left and 3 given, ignore keeps 5, cover leaves 3 and overlay makes 8.
            switch (_mode) {
                case BUFFER_MODE_IGNORE:
                    break;
                case BUFFER_MODE_COVER:
                    it->second = bufferParam;
                    break;
                case BUFFER_MODE_OVERLAY:
                    it->second += bufferParam;
                    break;
                default:
                    engine::log("[BufferManager:addBuffer]:错误的buffer模式");
                    break;
            }
            // The hook runs after the value is settled and also when the mode kept the old one.
            // The entry is not touched afterwards, since the hook may remove it.
            object->onAddBuffer(bufferId, true);
        } else {
            e->buffers[bufferId] = bufferParam;
            object->onAddBuffer(bufferId, false);
        }
        return;
    }
    // Counting up before use keeps 0 free as the unregistered mark, and a removed fighter's index
    // is not handed out again.
    const int index = ++_objectIndex;
    object->_bufferManageIndex = index;
    Entry& e = _objectBufferList[index];
    e.object = engine::RefPtr<Fighter>(object);
    // The buff is stored before the hook runs, so hasBuffer() called from the hook already finds
    // it.
    e.buffers[bufferId] = bufferParam;
    object->onAddBuffer(bufferId, false);
}

void BufferManager::update(double dt, double dd) {
    // Removal may drop entries while the walk goes on: walk a snapshot of the keys.
    std::vector<std::pair<int, int>> keys;
    // Buffs that a hook adds during the walk are not in the snapshot, so a new id first runs down
    // at the next update.
    for (const auto& [index, e] : _objectBufferList)
        for (const auto& [id, value] : e.buffers) keys.emplace_back(index, id);
    for (const auto& [index, id] : keys) {
        auto eit = _objectBufferList.find(index);
        // A hook run for an earlier key may have removed this fighter or this buff, so both are
        // looked up again.
        if (eit == _objectBufferList.end()) continue;
        auto bit = eit->second.buffers.find(id);
        if (bit == eit->second.buffers.end()) continue;
        switch (bufferType(id)) {
            case BUFFER_TYPE_TIME:
                bit->second -= dt;
                break;
            case BUFFER_TYPE_DISTANCE:
                bit->second -= dd * PIXEL_TO_METER;
                break;
            default:
                break;
        }
        // This test also covers types the switch leaves alone: a count buff given with 0 goes at
        // the next update.
        if (bit->second <= 0) {
            // removeBuffer() may erase the whole entry, so neither iterator may be used after it.
            engine::RefPtr<Fighter> keep = eit->second.object;
            removeBuffer(keep.get(), id);
        }
    }
}

void BufferManager::updateCount(Fighter* object, int bufferId) {
    engine::log("[BufferManager:updateCount]:bufferId = " + std::to_string(bufferId));
    if (bufferType(bufferId) != BUFFER_TYPE_COUNT)
        engine::log("[BufferManager:updateCount]: 不是BUFFER_TYPE_COUNT");
    Entry* e = entryOf(object);
    if (!e) return;
    auto it = e->buffers.find(bufferId);
    if (it == e->buffers.end()) return;
    // A count of 3 lasts three calls: 2, 1, then 0, which removes the buff.
    it->second -= 1;
    if (it->second <= 0) removeBuffer(object, bufferId);
}

std::optional<double> BufferManager::hasBuffer(const Fighter* object, int bufferId) const {
    const Entry* e = entryOf(object);
    if (!e) return std::nullopt;
    auto it = e->buffers.find(bufferId);
    if (it == e->buffers.end()) return std::nullopt;
    return it->second;
}

void BufferManager::removeBuffer(Fighter* object, int bufferId) {
    Entry* e = entryOf(object);
    if (!e) {
        engine::log("[BufferManager:removeBuffer]:对象不存在");
        return;
    }
    auto it = e->buffers.find(bufferId);
    if (it == e->buffers.end()) {
        engine::log("[BufferManager:removeBuffer]:buffer不存在");
        return;
    }
    // Erasing before the hook lets the hook see the buff as gone, and lets it give the same buff
    // again as a new one.
    e->buffers.erase(it);
    // The hook may drop the last outside reference: hold the fighter until it has returned.
    engine::RefPtr<Fighter> keep = e->object;
    object->onRemoveBuffer(bufferId);
    // The hook may have removed the fighter or given it a new buff, so the entry is looked up
    // again. Only one that is still there and empty is dropped.
    e = entryOf(object);
    if (e && e->buffers.empty()) removeObject(object);
}

// Buffs still held go with the entry, without an onRemoveBuffer() call for them.
void BufferManager::removeObject(Fighter* object) {
    if (!entryOf(object)) return;
    // The index is copied first because the erase below needs it after the field is reset.
    const int index = object->_bufferManageIndex;
    // The index goes back to 0 before the hold is released, which may end the fighter.
    object->_bufferManageIndex = 0;
    _objectBufferList.erase(index);
}

void BufferManager::removeAllObjects() {
    // Each pass starts again from the first entry and takes out exactly one, by either branch, so
    // no iterator outlives an erase and the loop ends.
    while (!_objectBufferList.empty()) {
        Fighter* f = _objectBufferList.begin()->second.object.get();
        if (f && f->_bufferManageIndex == _objectBufferList.begin()->first)
            removeObject(f);
        else
            _objectBufferList.erase(_objectBufferList.begin());
    }
}
