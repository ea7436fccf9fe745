// The small level bar over an ordinary enemy: "Lv:" and the level on the left, a health bar on
// the right, the whole centred on the node.
//
// Contract: the layout (label and bar positions, `_width`, `_height`) is computed once, at
// construction, for the text "Lv:1"; later level texts do not move anything. The enemy scales
// and places the bar itself.
#pragma once

#include <optional>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PictureWidget.h"

struct HpBarParam {
    std::optional<int> level;
    std::optional<double> percent;
};

class HpBar : public engine::Node {
public:
    explicit HpBar(const HpBarParam& param = {});
    static engine::RefPtr<HpBar> create(const HpBarParam& param = {});

    // 0 to 100.
    void setPercent(double percent);
    double percent() const;
    // "Lv:" followed by the level; 1 when none is given.
    void setLevel(std::optional<int> level);

    engine::RefPtr<engine::Label> _level;
    engine::RefPtr<engine::Sprite> _background;
    engine::RefPtr<engine::ProgressBar> _hpBar;
    double _width = 0;
    double _height = 0;
};
