// Director lists: removal swaps the last entry in when no walk is under way, and leaves a
// hole to be compacted after the walk otherwise.
#include "objects/ObjectList.h"

#include "objects/Object.h"

// Clearing resets each object's `_list`, so an object that outlives the list does not call into it
// from its destructor.
ObjectList::~ObjectList() { clear(); }

void ObjectList::push_back(Object* o) {
    if (!o) return;
    // Leaving the old list first keeps an object in one list at most; pushing it again onto the
    // same list moves it to the end.
    if (o->_list) o->_list->remove(o);
    o->_list = this;
    o->_listIndex = _items.size();
    _items.push_back(o);
    ++_count;
}

bool ObjectList::remove(Object* o) {
    if (!o || o->_list != this) return false;
    size_t i = o->_listIndex;
    o->_list = nullptr;
    --_count;
    // Swapping during a walk could move an unvisited entry behind the walk's index, so only a hole
    // is left.
    if (_walking > 0) {
        _items[i] = nullptr;
        _holes = true;
        return true;
    }
    Object* last = _items.back();
    _items.pop_back();
    // Removing A from [A, B, C] gives [C, B], and C's index becomes 0.
    if (last != o) {
        _items[i] = last;
        last->_listIndex = i;
    }
    return true;
}

bool ObjectList::contains(const Object* o) const { return o && o->_list == this; }

void ObjectList::clear() {
    for (Object* o : _items) {
        if (o) o->_list = nullptr;
    }
    _items.clear();
    _count = 0;
    _holes = false;
}

std::vector<Object*> ObjectList::items() const {
    std::vector<Object*> out;
    out.reserve(_count);
    for (Object* o : _items) {
        if (o) out.push_back(o);
    }
    return out;
}

// Runs when the outermost walk ends. [A, null, C] becomes [A, C] with C's index 1; order is kept.
void ObjectList::compact() {
    size_t w = 0;
    for (size_t r = 0; r < _items.size(); ++r) {
        Object* o = _items[r];
        if (!o) continue;
        o->_listIndex = w;
        _items[w++] = o;
    }
    _items.resize(w);
    _holes = false;
}
