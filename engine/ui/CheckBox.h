// The check box: a box picture with a tick drawn over it while selected.
//
// Contract: a tap (a touch that ends on the box) flips the selected state and then reports
// Selected or Unselected to the check-box handler, before the touch handler hears Ended.
// setSelected() from code changes the state and reports nothing. Size follows the box
// picture unless a custom size is set.
#pragma once

#include <functional>

#include "engine/render/Frame.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class CheckBox : public Widget {
public:
    enum class Event { Selected = 0, Unselected = 1 };
    using Handler = std::function<void(CheckBox* sender, Event event)>;

    CheckBox();
    static RefPtr<CheckBox> create(const PictureRef& box = {}, const PictureRef& check = {});

    void setBoxPicture(const PictureRef& box);
    void setCheckPicture(const PictureRef& check);
    void setCustomSize(Size size);

    bool isSelected() const { return _selected; }
    void setSelected(bool on) { _selected = on; }
    // Replaces the previous handler.
    void setCheckHandler(Handler handler) { _checkHandler = std::move(handler); }

    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

protected:
    RefPtr<Widget> createCloneInstance() const override { return makeRef<CheckBox>(); }
    void copyPropertiesTo(Widget& to) const override;
    void onTouchPhase(TouchPhase phase, const Touch& touch) override;

private:
    PictureRef _boxPicture, _checkPicture;
    RefPtr<Frame> _box, _check;
    bool _customSize = false;
    bool _selected = false;
    Handler _checkHandler;
};

}  // namespace engine
