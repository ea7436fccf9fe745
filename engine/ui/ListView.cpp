// List view items and their arrangement.
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/ui/Panel.h"

namespace engine {

// Keeps the order of the items in _items, beside the container's own child list, and lays them end
// to end along the scroll axis. An entry counts as an item only while its parent is the container:
// prune() drops the others before a change, and the const lookups skip them. Insertions, removals
// and changes of margin or gravity end in refreshView(), which measures the items, places them and
// then sizes the container to fit.
ListView::ListView() = default;

void ListView::prune() {
    // The game may take an item out by itself (removeFromParent); it is no item then.
    std::erase_if(_items, [&](const RefPtr<Widget>& w) { return w->parent() != container(); });
}

// The size may still count items the game took out; the insert prunes first and clamps the index,
// so the clone lands last anyway.
Widget* ListView::pushBackDefaultItem() { return insertDefaultItem(_items.size()); }

Widget* ListView::insertDefaultItem(size_t index) {
    if (!_model) return nullptr;
    RefPtr<Widget> item = _model->clone();
    insertCustomItem(item, index);
    // _items holds a reference by now, so the raw pointer outlives the local one.
    return item.get();
}

void ListView::pushBackCustomItem(RefPtr<Widget> item) {
    insertCustomItem(std::move(item), _items.size());
}

void ListView::insertCustomItem(RefPtr<Widget> item, size_t index) {
    if (!item) return;
    prune();
    if (item->parent()) item->removeFromParent(false);
    container()->addChild(item);
    _items.insert(_items.begin() + static_cast<long>(std::min(index, _items.size())), item);
    refreshView();
}

void ListView::removeItem(size_t index) {
    prune();
    if (index >= _items.size()) return;
    // Erasing drops the list's reference; this one keeps the widget alive until it has left the
    // container.
    RefPtr<Widget> item = _items[index];
    _items.erase(_items.begin() + static_cast<long>(index));
    item->removeFromParent();
    refreshView();
}

void ListView::removeLastItem() {
    // Without this, three entries with one taken out would ask for index 2, which removeItem()
    // finds out of range after its own prune.
    prune();
    if (!_items.empty()) removeItem(_items.size() - 1);
}

void ListView::removeAllItems() {
    std::vector<RefPtr<Widget>> items;
    // The list is already empty while the widgets leave the container.
    items.swap(_items);
    for (const RefPtr<Widget>& item : items) {
        if (item->parent() == container()) item->removeFromParent();
    }
    refreshView();
}

// With A, B, C listed and B taken out, index 1 gives C, matching indexOf(C).
Widget* ListView::item(size_t index) const {
    // Items taken out by the caller are skipped without changing the list.
    size_t i = 0;
    for (const RefPtr<Widget>& w : _items) {
        if (w->parent() != container()) continue;
        if (i++ == index) return w.get();
    }
    return nullptr;
}

size_t ListView::itemCount() const {
    return static_cast<size_t>(
        std::count_if(_items.begin(), _items.end(),
                      [&](const RefPtr<Widget>& w) { return w->parent() == container(); }));
}

std::vector<Widget*> ListView::items() const {
    std::vector<Widget*> out;
    for (const RefPtr<Widget>& w : _items) {
        if (w->parent() == container()) out.push_back(w.get());
    }
    return out;
}

long ListView::indexOf(const Widget* item) const {
    long i = 0;
    for (const RefPtr<Widget>& w : _items) {
        if (w->parent() != container()) continue;
        if (w.get() == item) return i;
        ++i;
    }
    return -1;
}

void ListView::setItemsMargin(float margin) {
    _margin = std::max(0.0f, margin);
    refreshView();
}

void ListView::setGravity(LayoutAlign gravity) {
    _gravity = gravity;
    refreshView();
}

void ListView::refreshView() {
    prune();
    Size view = contentSize();
    bool vertical = direction() == Direction::Vertical;
    // Total length along the axis, at least the view's so short lists start at its top.
    float length = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        Rect b = boundsInParent(*_items[i]);
        length += (vertical ? b.size.height : b.size.width) + (i ? _margin : 0);
    }
    Size content = vertical ? Size(view.width, std::max(length, view.height))
                            : Size(std::max(length, view.width), view.height);
    // A column fills downwards from the content's top edge. In a view 100 high with margin 10,
    // items 30 and 50 high need 90, so the content stays 100 and their bottoms land at 70 and 10.
    float cursor = vertical ? content.height : 0;
    for (const RefPtr<Widget>& item : _items) {
        Rect b = boundsInParent(*item);
        // Free room across the axis; it is negative for an item larger than the view, which then
        // overhangs both sides when centred.
        float cross = vertical ? view.width - b.size.width : view.height - b.size.height;
        float at = _gravity == LayoutAlign::Start ? (vertical ? 0 : cross)
                   : _gravity == LayoutAlign::End ? (vertical ? cross : 0)
                                                  : cross / 2;
        if (vertical) {
            moveBoundsTo(*item, at, cursor - b.size.height);
            cursor -= b.size.height + _margin;
        } else {
            moveBoundsTo(*item, cursor, at);
            cursor += b.size.width + _margin;
        }
    }
    setContainerSize(content);
}

void ListView::jumpToTop() {
    setOffset(direction() == Direction::Vertical ? minOffset() : maxOffset());
}

void ListView::jumpToBottom() {
    setOffset(direction() == Direction::Vertical ? maxOffset() : minOffset());
}

void ListView::copyPropertiesTo(Widget& to) const {
    ScrollView::copyPropertiesTo(to);
    auto& l = static_cast<ListView&>(to);
    l._margin = _margin;
    l._gravity = _gravity;
    // The copy gets a model of its own, so later changes to one model do not reach the other list.
    if (_model) l._model = _model->clone();
}

void ListView::cloneChildrenTo(Widget& to) const {
    ScrollView::cloneChildrenTo(to);
    auto& l = static_cast<ListView&>(to);
    for (const RefPtr<Widget>& item : _items) {
        if (item->parent() == container()) l.pushBackCustomItem(item->clone());
    }
    // Comes after the items, when their layout has given the copy's container its full size.
    l.setOffset(offset());
}

}  // namespace engine
