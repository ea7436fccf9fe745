// Pages, turns by drag and by code, and the turn event when a scroll comes to rest.
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/ui/Panel.h"

namespace engine {

// Moves the view's offset from where it is at start to `to`; the last step reports arrival.
class PageScroll : public IntervalAction {
public:
    PageScroll(float to, double seconds) : IntervalAction(seconds), _to(to) {}
    RefPtr<Action> clone() const override { return makeRef<PageScroll>(_to, duration()); }
    void start(Node* target) override {
        IntervalAction::start(target);
        // Read at the start rather than in the constructor, because the view may move before the
        // action begins.
        _from = static_cast<PageView*>(target)->offset();
    }
    void update(float t) override {
        auto* view = static_cast<PageView*>(target());
        view->setOffset(_from + (_to - _from) * t);
        // Runs after the offset is set, so the turn handler finds the view at its final place.
        if (isDone()) view->arrived();
    }

private:
    float _to;
    float _from = 0;
};

PageView::PageView() { setDirection(Direction::Horizontal); }

void PageView::addPage(RefPtr<Widget> page) { insertPage(std::move(page), _pages.size()); }

void PageView::insertPage(RefPtr<Widget> page, size_t index) {
    if (!page) return;
    if (page->parent()) page->removeFromParent(false);
    container()->addChild(page);
    _pages.insert(_pages.begin() + static_cast<long>(std::min(index, _pages.size())), page);
    arrange();
}

void PageView::removePage(Widget* page) {
    auto it = std::find_if(_pages.begin(), _pages.end(),
                           [&](const RefPtr<Widget>& p) { return p.get() == page; });
    if (it != _pages.end()) removePageAtIndex(static_cast<size_t>(it - _pages.begin()));
}

// The current index is kept, not the current page: with A, B, C, D and index 2 on C, removing A
// leaves index 2 on D. arrange() lowers the index only when it falls past the end.
void PageView::removePageAtIndex(size_t index) {
    if (index >= _pages.size()) return;
    RefPtr<Widget> page = _pages[index];
    _pages.erase(_pages.begin() + static_cast<long>(index));
    // A page that has since moved to another parent is left there.
    if (page->parent() == container()) page->removeFromParent();
    arrange();
}

void PageView::removeAllPages() {
    std::vector<RefPtr<Widget>> pages;
    pages.swap(_pages);
    for (const RefPtr<Widget>& page : pages) {
        if (page->parent() == container()) page->removeFromParent();
    }
    arrange();
}

Widget* PageView::page(size_t index) const {
    return index < _pages.size() ? _pages[index].get() : nullptr;
}

// With three pages in a view 320 wide, the container is 960 wide, page 2 starts at 640 and an
// offset of -640 shows it. An empty view keeps a container one page wide.
void PageView::arrange() {
    Size view = contentSize();
    for (size_t i = 0; i < _pages.size(); ++i) moveBoundsTo(*_pages[i], view.width * float(i), 0);
    setContainerSize(Size(view.width * float(std::max<size_t>(_pages.size(), 1)), view.height));
    if (_current >= _pages.size()) _current = _pages.empty() ? 0 : _pages.size() - 1;
    // Without a scroll under way the current page stays in view.
    if (!isActionRunning(_scroll) && !isDragging()) setOffset(-view.width * float(_current));
}

void PageView::setCustomScrollThreshold(float distance) {
    _threshold = std::max(0.0f, distance);
    // A separate flag, so that a custom distance of 0 still counts as set.
    _customThreshold = true;
}

void PageView::scrollToPage(size_t index) {
    if (_pages.empty()) return;
    startScroll(std::min(index, _pages.size() - 1));
}

// The time shrinks with the distance left: 75 to go at width 300 takes a quarter of
// kPageScrollTime, and anything from one page up takes all of it. A zero width gives zero seconds
// instead of a division by zero. The action is run even with no distance to cover, since arrival
// is what raises the turn event.
void PageView::startScroll(size_t target) {
    stopAction(_scroll);
    _current = target;
    float width = contentSize().width;
    float to = -width * float(target);
    double seconds =
        width > 0 ? kPageScrollTime * std::min(1.0f, std::fabs(to - offset()) / width) : 0;
    _scroll = runAction(makeRef<PageScroll>(to, seconds));
}

void PageView::arrived() {
    // Cleared before the handler runs, because the handler may call scrollToPage() and store a new
    // handle here.
    _scroll = 0;
    // The handler may drop the last outside reference to the view or replace itself; this
    // reference and the copied handler last until the call returns.
    RefPtr<PageView> self(this);
    TurnHandler handler = _turnHandler;
    if (handler) handler(this);
}

void PageView::onDragStarted() {
    // The finger takes over from a scroll under way; that scroll never comes to rest.
    stopAction(_scroll);
    _scroll = 0;
}

void PageView::onDragEnded() {
    if (_pages.empty()) return;
    float width = contentSize().width;
    // Measured from the target page, even if the drag caught a scroll midway. At width 400, a
    // scroll from page 0 to 1 caught and released at -100 gives 300, over the default threshold of
    // 200, so the view returns to page 0.
    float moved = offset() - (-width * float(_current));  // > 0: dragged right, to earlier pages
    float threshold = _customThreshold ? _threshold : width / 2;
    size_t target = _current;
    if (moved < -threshold && _current + 1 < _pages.size()) ++target;
    if (moved > threshold && _current > 0) --target;
    startScroll(target);
}

void PageView::copyPropertiesTo(Widget& to) const {
    ScrollView::copyPropertiesTo(to);
    auto& p = static_cast<PageView&>(to);
    p._threshold = _threshold;
    p._customThreshold = _customThreshold;
}

void PageView::cloneChildrenTo(Widget& to) const {
    ScrollView::cloneChildrenTo(to);
    auto& p = static_cast<PageView&>(to);
    for (const RefPtr<Widget>& page : _pages) p.addPage(page->clone());
    // Set after the pages are added, since arrange() would cut the index down while the copy has
    // fewer pages.
    p._current = std::min(_current, p._pages.empty() ? 0 : p._pages.size() - 1);
    p.arrange();
}

}  // namespace engine
