// The list view: items in a column (or a row) with a margin between them, scrolled by drag and
// clipped to the view.
//
// Contract: items are addressed by position; appending or inserting lays the list out again at
// once (the first item at the top of a vertical list, at the left of a horizontal one; on the
// other axis each item aligns by the list's gravity). An item whose size changes later is
// placed anew by refreshView(). The item model is a widget the list keeps and clones for
// pushBackDefaultItem(); it is never shown itself. Hidden items keep their place.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
public:
    ListView();
    static RefPtr<ListView> create() { return makeRef<ListView>(); }

    void setItemModel(RefPtr<Widget> model) { _model = std::move(model); }
    Widget* itemModel() const { return _model.get(); }
    // Appends (or inserts at `index`, clamped to the end) a clone of the model; nothing
    // without a model. Returns the new item or nullptr.
    Widget* pushBackDefaultItem();
    Widget* insertDefaultItem(size_t index);
    // Appends or inserts the widget itself (taken out of any other parent first).
    void pushBackCustomItem(RefPtr<Widget> item);
    void insertCustomItem(RefPtr<Widget> item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();

    // The item at a position, or nullptr past the end.
    Widget* item(size_t index) const;
    size_t itemCount() const;
    std::vector<Widget*> items() const;
    // The position of an item, or -1.
    long indexOf(const Widget* item) const;

    float itemsMargin() const { return _margin; }
    void setItemsMargin(float margin);
    LayoutAlign gravity() const { return _gravity; }
    void setGravity(LayoutAlign gravity);

    // Places the items anew (after their sizes changed); the first item stays in view when the
    // list was at its top.
    void refreshView();
    void jumpToTop();
    void jumpToBottom();

protected:
    RefPtr<Widget> createCloneInstance() const override { return makeRef<ListView>(); }
    void copyPropertiesTo(Widget& to) const override;
    void cloneChildrenTo(Widget& to) const override;
    void onViewResized() override { refreshView(); }

private:
    void prune();

    std::vector<RefPtr<Widget>> _items;
    RefPtr<Widget> _model;
    float _margin = 0;
    LayoutAlign _gravity = LayoutAlign::Center;
};

}  // namespace engine
