// The text layer's layout.
#include "ui/TextLayer.h"

TextLayer::TextLayer(const engine::Json& param) : Base(param) {
    m_widget = addLayout("res/gameScene_1/gameScene_1.ExportJson", 2, "[TextLayer]");
}
