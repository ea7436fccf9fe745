// The base of every menu layer and popup: a widget container that shows and hides in one
// way everywhere, can be made modal over a mask, and closes itself; with the helpers its
// subclasses share to load, place, pop in and wire their layouts.
//
// Contract:
// - Construction logs one line and turns the enter and exit hooks on; subclasses call it first,
//   then set their fields and build their content. Layouts are loaded by the subclasses
//   (addLayout) into their own field m_widget and added as a child: at z-order 2 for popups
//   made modal (above the mask at 0), at 0 for the menu's content layers.
// - Show(isShow) sets visibility, enabled and touch-enabled together. Subclasses that redefine
//   it leave the enabled state alone.
// - showModal() makes the mask once: a screen-sized layout, black at opacity 100 (isColor) or
//   invisible (0), that swallows every touch reaching it; unless disclick is set, a tap on it
//   (ended phase) closes the popup. Then the popup is shown. A second call makes no second mask.
// - Close() removes the popup from its parent (with cleanup); the director keeps it alive
//   until the event that closed it has been handled (the end of that frame's phase), so the
//   handler may go on using it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/platform/Json.h"
#include "engine/render/Frame.h"  // Panel.h needs it complete
#include "engine/ui/Panel.h"

class Base : public engine::Panel {
public:
    explicit Base(const engine::Json& param = {});

    // The enter and exit hooks of a node always run; param is not used.
    void initBase(const engine::Json& param);
    void onEnter() override;
    void onExit() override;

    // Two further flags are accepted for callers that pass them, and not used.
    virtual void Show(bool isShow, bool unused1 = false, bool unused2 = false);
    virtual void showModal(bool isColor = false, bool disclick = false);
    void Close();
    // Places _widget centred on the screen, moved by the offsets.
    void Center(float offsetX = 0, float offsetY = 0);
    // A screen-sized black panel at opacity (0 invisible, 100 dimmed) that swallows every touch
    // reaching it: the mask of a modal popup, without a handler yet.
    static engine::RefPtr<engine::Panel> screenMask(uint8_t opacity);
    // Loads a layout file exported by the UI editor and adds its root as a child at z (2 above
    // a popup's mask, 0 for the menu's content layers). A file that cannot be loaded logs
    // "<who>: 布局加载失败" and gives null; the caller then leaves its content out.
    engine::RefPtr<engine::Widget> addLayout(std::string_view file, int z, const char* who);
    // Moves a node's anchor while keeping it where it is drawn.
    static void reanchor(engine::Node* node, engine::Vec2 anchor);
    // A layout drawn for the 960-wide screen moves right by half the extra width of a wider one.
    static void centreOnWideScreen(engine::Widget* layout);
    // The popups' pop-in: panel, anchored at its centre, starts at a tenth of its size, grows to
    // peak in growTime and settles at full size in settleTime. A pop-in still running is stopped
    // first, so a second show starts it over; the panel's other actions go on. Null: nothing.
    static void popIn(engine::Node* panel, float peak = 1.05f, double growTime = 0.1,
                      double settleTime = 0.1);
    // A tap (ended phase) on button runs owner's fn, while owner lives; button may be null.
    template <typename T>
    static void bindTap(T* owner, engine::Widget* button, void (T::*fn)()) {
        if (!button) return;
        button->setTouchEnabled(true);
        button->setTouchHandler(
            [self = engine::WeakPtr<T>(owner), fn](engine::Widget*, engine::TouchPhase phase) {
                if (phase != engine::TouchPhase::Ended) return;
                if (T* o = self.get()) (o->*fn)();
            });
    }

    engine::Widget* _widget = nullptr;  // a widget the base may move under its mask
    engine::Panel* _mask = nullptr;     // the modal mask once made
};
