// The battle's shared frame animations.
#include "data/BattleAnimationSet.h"

#include "engine/render/Animation.h"

namespace BattleAnimationSet {

// Holds the fixed table of battle animations and turns it into playable ones in the engine's
// store. The rows are built on the first call and then shared by lookup and build, so the pointers
// that find hands out stay valid.
const std::vector<BattleAnimation>& all() {
    static const std::vector<BattleAnimation> rows = {
        {"jewel_blue", "Blue_Jewel%d.png", 1, 10, 0.4, "#Blue_Jewel1.png"},
        {"jewel_green", "Green_Jewel%d.png", 1, 10, 0.4, "#Green_Jewel1.png"},
        {"jewel_yellow", "Yellow_Jewel%d.png", 1, 10, 0.4, "#Yellow_Jewel1.png"},
        {"kill", "BaoZou%d.png", 1, 10, 0.5, "#BaoZou1.png"},
        {"protect", "HuDun%d.png", 1, 5, 0.3, "#HuDun1.png"},
        {"upgrade", "WuqiUp%d.png", 1, 5, 0.3, "#WuqiUp1.png"},
        {"hurt", "SouJi_N_%05d.png", 0, 24, 1, "#SouJi_N_00000.png"},
        {"explode", "BaoZha_N__%05d.png", 0, 15, 0.625, "#BaoZha_N__00000.png"},
        {"spark", "HH_%05d.png", 1, 8, 1.0 / 3, "#HH_00001.png"},
        {"lightning", "SD_%05d.png", 0, 6, 7.0 / 24, "#SD_00000.png"},
    };
    return rows;
}

const BattleAnimation* find(std::string_view name) {
    for (const BattleAnimation& a : all())
        if (a.name == name) return &a;
    return nullptr;
}

void build() {
    for (const BattleAnimation& a : all()) {
        // The total time is spread evenly over the frames: "kill" gets 0.5 / 10 = 0.05 seconds
        // each. The count is a number of frames and must not be zero; "hurt" starts at 0 with 24,
        // so its last index is 23.
        auto animation = engine::Animation::fromPattern(a.pattern, a.first, a.count,
                                                        static_cast<float>(a.seconds / a.count));
        engine::AnimationStore::instance().add(a.name, animation);
    }
}

}  // namespace BattleAnimationSet
