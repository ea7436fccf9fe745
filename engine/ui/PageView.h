// The page view: pages side by side, one shown at a time, turned by a horizontal drag or by
// code.
//
// Contract:
// - Page i sits at i times the view's width; the view shows the current page.
// - A drag that ends farther than the scroll threshold from where the page lay turns one page
//   that way (not past the first or last page); a shorter one settles back. The threshold is
//   half the view's width unless a custom one is set.
// - scrollToPage(i) scrolls to page i (clamped) from wherever the view is; a new scroll or a
//   drag replaces one under way. The current page index is the target at once.
// - Every scroll comes to rest with exactly one turn event, whether it followed a drag or
//   code, and also when it did not move (a scroll to the page already shown). Scrolls are node
//   actions: they move in the action ticks of the running scene, so the event comes from a
//   later frame, never from inside scrollToPage; on a view that is not running yet, the
//   scroll waits until it enters.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class PageView : public ScrollView {
public:
    using TurnHandler = std::function<void(PageView* sender)>;
    // Seconds a scroll over one page's width takes.
    static constexpr float kPageScrollTime = 0.3f;

    PageView();
    static RefPtr<PageView> create() { return makeRef<PageView>(); }

    void addPage(RefPtr<Widget> page);
    void insertPage(RefPtr<Widget> page, size_t index);
    void removePage(Widget* page);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    Widget* page(size_t index) const;
    size_t pageCount() const { return _pages.size(); }
    const std::vector<RefPtr<Widget>>& pages() const { return _pages; }

    size_t currentPageIndex() const { return _current; }
    void scrollToPage(size_t index);

    void setCustomScrollThreshold(float distance);
    float customScrollThreshold() const { return _threshold; }
    bool isUsingCustomScrollThreshold() const { return _customThreshold; }

    // Replaces the previous handler.
    void setTurnHandler(TurnHandler handler) { _turnHandler = std::move(handler); }

protected:
    RefPtr<Widget> createCloneInstance() const override { return makeRef<PageView>(); }
    void copyPropertiesTo(Widget& to) const override;
    void cloneChildrenTo(Widget& to) const override;
    void onDragStarted() override;
    void onDragEnded() override;
    void onViewResized() override { arrange(); }

private:
    friend class PageScroll;
    void arrange();
    void startScroll(size_t target);
    void arrived();

    std::vector<RefPtr<Widget>> _pages;
    size_t _current = 0;
    float _threshold = 0;
    bool _customThreshold = false;
    ActionHandle _scroll = 0;
    TurnHandler _turnHandler;
};

}  // namespace engine
