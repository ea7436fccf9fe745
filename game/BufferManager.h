// Timed, distance-bound and counted buffs per fighter. Nothing in a battle creates one yet;
// it is a small self-contained manager.
//
// Contract:
// - A fighter is registered by its first addBuffer(): it gets the next registration index
//   (stored in its `_bufferManageIndex`) and is held by the manager until removeObject().
//   An object whose last buff goes is removed; its index goes back to 0.
// - Giving a buff the fighter already has follows the manager's mode (BUFFER_MODE unless
//   given): ignore keeps the old value, cover takes the new one, overlay adds it.
// - update(dt, dd) runs time buffs down by seconds and distance buffs by metres travelled
//   (dd design units x PIXEL_TO_METER); count buffs go down only by updateCount(). A buff at
//   or below 0 is removed. The fighter hears of each change through onAddBuffer(id, exist)
//   and onRemoveBuffer(id).
#pragma once

#include <map>
#include <optional>

#include "Global.h"
#include "engine/core/Ref.h"

class Fighter;

class BufferManager {
public:
    explicit BufferManager(int mode = BUFFER_MODE);
    ~BufferManager();
    BufferManager(const BufferManager&) = delete;
    BufferManager& operator=(const BufferManager&) = delete;

    // The kind of a buff id (BUFFER_TYPE_*), BUFFER_TYPE_INVALID for an unknown id.
    static int bufferType(int bufferId);

    void addBuffer(Fighter* object, int bufferId, double bufferParam);
    void update(double dt, double dd);
    void updateCount(Fighter* object, int bufferId);
    // The remaining value, or none.
    std::optional<double> hasBuffer(const Fighter* object, int bufferId) const;
    void removeBuffer(Fighter* object, int bufferId);
    void removeObject(Fighter* object);
    void removeAllObjects();

    struct Entry {
        engine::RefPtr<Fighter> object;
        std::map<int, double> buffers;  // buff id -> remaining value
    };

    int _mode;
    int _objectIndex = 0;
    std::map<int, Entry> _objectBufferList;

private:
    Entry* entryOf(const Fighter* object);
    const Entry* entryOf(const Fighter* object) const;
};
