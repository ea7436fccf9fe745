// The text layer's layout.
#include "ui/TextLayer.h"

#include "engine/ui/LayoutReader.h"

// Loads one layout as the layer's content, adding nothing when loading fails.
TextLayer::TextLayer(const engine::Json& param) : Base(param) {
    m_widget = engine::loadLayout("res/gameScene_1/gameScene_1.ExportJson");
    if (m_widget) addChild(m_widget, 2);
}
