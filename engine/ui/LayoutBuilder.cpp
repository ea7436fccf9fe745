// Turns layout descriptions into widget trees, and layout files into widgets.
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/FrameCache.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/TextWidgets.h"

namespace engine {
namespace {

// Builds a widget tree from a description that has already been parsed. make() creates one widget
// and gives it the properties of its type; build() adds the properties shared by all types, then
// builds and attaches the children by calling itself. buildLayout() adds the sprite sheets before
// that walk starts, and loadLayout() puts reading and parsing in front of it, giving null if
// either fails. Ranges are not checked again here: the values are used as the description holds
// them.
TextAlign textAlign(LayoutAlign a) {
    switch (a) {
        case LayoutAlign::Start:
            return TextAlign::Left;
        case LayoutAlign::Center:
            return TextAlign::Center;
        case LayoutAlign::End:
            return TextAlign::Right;
    }
    // Reached only by a value outside the enum; every named value has returned by now.
    return TextAlign::Left;
}

// The as<T>() results are dereferenced without a null test. type() is the index of the alternative
// held by the variant, so within a case the matching description is the one present.
RefPtr<Widget> make(const WidgetDesc& d) {
    switch (d.type()) {
        case WidgetType::Panel: {
            const auto& p = *d.as<PanelDesc>();
            auto w = Panel::create();
            w->setContentSize(d.size.value_or(Size()));
            if (p.background == PanelDesc::Background::Color) {
                w->setBackgroundColor(p.bgColor);
                w->setBackgroundColorOpacity(p.bgOpacity);
            } else if (p.background == PanelDesc::Background::Frame) {
                w->setBackgroundPicture(p.bgFrame);
            }
            w->setArrange(p.arrange == PanelDesc::Arrange::Horizontal ? Panel::Arrange::Horizontal
                          : p.arrange == PanelDesc::Arrange::Vertical ? Panel::Arrange::Vertical
                                                                      : Panel::Arrange::Absolute);
            w->setClippingEnabled(p.clip);
            return w;
        }
        case WidgetType::Image:
        case WidgetType::Button:
        case WidgetType::ProgressBar: {
            // The three types share the optional custom size, so they meet in one base pointer.
            // as<T>() returns null for a type that is not held, which lets the chain below tell
            // them apart.
            RefPtr<PictureWidget> w;
            if (const auto* p = d.as<ImageDesc>()) {
                w = Picture::create(p->frame);
            } else if (const auto* p = d.as<ButtonDesc>()) {
                w = Button::create(p->normal);
            } else {
                const auto& pb = *d.as<ProgressBarDesc>();
                auto bar = ProgressBar::create(pb.frame);
                bar->setDirection(pb.direction);
                bar->setPercent(pb.percent);
                w = bar;
            }
            // A size is passed on only when the description has one; otherwise the widget keeps
            // following its picture.
            if (d.size) w->setCustomSize(*d.size);
            return w;
        }
        case WidgetType::Text: {
            const auto& p = *d.as<TextDesc>();
            auto w = Text::create("", p.font, p.fontSize);
            w->setWrapWidth(p.wrap);
            w->setAlignment(textAlign(p.align));
            // The text is created empty and filled last, when the wrap width and the alignment are
            // already set.
            w->setString(p.text);
            return w;
        }
        case WidgetType::DigitText: {
            const auto& p = *d.as<DigitTextDesc>();
            return DigitText::create(p.text, p.image, p.cellWidth, p.cellHeight, p.first);
        }
        case WidgetType::ListView: {
            const auto& p = *d.as<ListViewDesc>();
            auto w = ListView::create();
            w->setDirection(p.horizontal ? ScrollView::Direction::Horizontal
                                         : ScrollView::Direction::Vertical);
            w->setContentSize(d.size.value_or(Size()));
            w->setItemsMargin(p.margin);
            w->setGravity(p.align);
            w->setClippingEnabled(p.clip);
            return w;
        }
        case WidgetType::PageView: {
            auto w = PageView::create();
            w->setContentSize(d.size.value_or(Size()));
            w->setClippingEnabled(d.as<PageViewDesc>()->clip);
            return w;
        }
        case WidgetType::CheckBox: {
            const auto& p = *d.as<CheckBoxDesc>();
            auto w = CheckBox::create(p.box, p.check);
            if (d.size) w->setCustomSize(*d.size);
            w->setSelected(p.selected);
            return w;
        }
    }
    // build() uses the result at once without a null test, so a type matched by no case still
    // yields a plain widget.
    return Widget::create();
}

// Works depth first: a child is complete, with its own subtree, before its parent receives it. The
// recursion goes as deep as the description does.
RefPtr<Widget> build(const WidgetDesc& d) {
    RefPtr<Widget> w = make(d);
    w->setName(d.name);
    w->setTag(d.tag);
    w->setAnchorPoint(d.anchor);
    w->setPosition(d.position);
    w->setScale(d.scale.x, d.scale.y);
    w->setRotation(d.rotation);
    w->setLocalZOrder(d.z);
    w->setVisible(d.visible);
    w->setEnabled(d.enabled);
    w->setTouchEnabled(d.touchEnabled);
    w->setOpacity(d.opacity);
    w->setColor(d.color);
    // Set before the widget is handed to its parent, so the placing is known when the parent panel
    // runs doLayout().
    w->setPlace(d.place);
    for (const WidgetDesc& c : d.children) {
        RefPtr<Widget> child = build(c);
        // The kind of parent decides how the child goes in: as a list item, a page or a plain
        // child. Only the plain case passes c.z along; the child's own build() has already set its
        // z-order in each case.
        if (auto* list = dynamic_cast<ListView*>(w.get())) {
            list->pushBackCustomItem(child);
        } else if (auto* pages = dynamic_cast<PageView*>(w.get())) {
            pages->addPage(child);
        } else {
            w->addChild(child, c.z);
        }
    }
    // Both calls follow the loop because they work on the full set of children. Nested panels have
    // been laid out by now, since their build() calls have returned.
    if (auto* panel = dynamic_cast<Panel*>(w.get())) panel->doLayout();
    if (auto* list = dynamic_cast<ListView*>(w.get())) list->jumpToTop();
    return w;
}

}  // namespace

RefPtr<Widget> buildLayout(const LayoutDesc& layout) {
    for (const std::string& sheet : layout.sheets) FrameCache::instance().addSheet(sheet);
    return build(layout.root);
}

RefPtr<Widget> loadLayout(std::string_view resource) {
    std::optional<std::string> text = FileSystem::instance().readResource(resource);
    if (!text) return nullptr;
    std::unique_ptr<LayoutDesc> layout = parseLayout(*text, resource);
    // parseLayout() has already logged the reason, so the null is just passed on.
    if (!layout) return nullptr;
    return buildLayout(*layout);
}

}  // namespace engine
