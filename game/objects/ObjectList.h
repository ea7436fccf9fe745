// A director list of battle objects: unordered, appended at the end, removed in place, and
// safe to change while it is walked.
//
// Contract: an object is in at most one list. forEach() visits the entries present when the
// walk reaches them; entries removed during a walk are never visited afterwards, entries
// added during a walk may or may not be visited. size() counts the entries held. The list
// holds plain pointers: the pool keeps the objects alive for the whole battle.
#pragma once

#include <cstddef>
#include <vector>

class Object;

class ObjectList {
public:
    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    ~ObjectList();

    void push_back(Object* o);
    // False when the object is not in this list.
    bool remove(Object* o);
    bool contains(const Object* o) const;
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    void clear();

    // Calls f(object) for each entry; f may add and remove entries of any list.
    template <typename F>
    void forEach(F&& f) {
        ++_walking;
        for (size_t i = 0; i < _items.size(); ++i) {
            Object* o = _items[i];
            if (o) f(o);
        }
        if (--_walking == 0 && _holes) compact();
    }

    // A snapshot of the entries (for tests and rare whole-list operations).
    std::vector<Object*> items() const;
    void reserve(size_t n) { _items.reserve(n); }

private:
    void compact();

    std::vector<Object*> _items;  // nullptr marks an entry removed during a walk
    size_t _count = 0;
    int _walking = 0;
    bool _holes = false;
};
