// A layer that shows the layout "res/gameScene_1/gameScene_1.ExportJson" and nothing else.
// Nothing in the game creates it yet.
#pragma once

#include "ui/Base.h"

class TextLayer : public Base {
public:
    explicit TextLayer(const engine::Json& param = {});

    engine::RefPtr<engine::Widget> m_widget;  // the layout's root, or empty when it is missing
};
