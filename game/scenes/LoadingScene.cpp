// The loading scene: what a level needs, the screen, and the loading chain.
#include "scenes/LoadingScene.h"

#include <cmath>
#include <memory>
#include <set>

#include "DataManager.h"
#include "Global.h"
#include "ResourcePool.h"
#include "SoundManager.h"
#include "config/PlayerRecord.h"
#include "data/BattleAnimationSet.h"
#include "data/FighterDefine.h"
#include "data/LevelDefine.h"
#include "data/level/LevelScript.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Analytics.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/DigitLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonStore.h"
#include "engine/ui/PictureWidget.h"
#include "scenes/RunningScene.h"
#include "scenes/TestScene.h"

namespace {

constexpr double kStartDelay = 0.5;

const char* const kFixedImages[] = {"res/image/bullet.png", "res/image/particle.png",
                                    "res/image/effect.png", "res/image/weapon.png",
                                    "res/ui/img/run.png"};
// The same paths as kFixedImages without the extension. onLoadingFinished adds ".plist" and ".png"
// to each, so an image added above needs its entry here before its frames can be used.
const char* const kFixedSheets[] = {"res/image/bullet", "res/image/particle", "res/image/effect",
                                    "res/image/weapon", "res/ui/img/run"};
const char* const kEffectFiles[] = {
    "res/effect/violent/violent.ExportJson",
    "res/effect/warning/Dangerwarning.ExportJson",
    "res/effect/monsteroptfor/monsteroptfor.ExportJson",
    "res/effect/Taskfailure/Taskfailure.ExportJson",
    "res/effect/Taskstart/Taskstart.ExportJson",
    "res/effect/tasktermination/tasktermination.ExportJson",
    "res/effect/Kill/Kill.ExportJson",
    "res/effect/Shockwave/Shockwave.ExportJson",
};
const char* const kBattleSounds[] = {"bomb",          "boom_l",   "boom_s",     "bullet1",
                                     "laser",         "bgm_boss", "levelmax",   "mission_complete",
                                     "mission_start", "warning",  "strengthen", "star"};

// Ownership is kept apart from g_resourcePool, which is only a plain pointer. That is how a pool
// set from elsewhere can be emptied without being deleted.
std::unique_ptr<ResourcePool>& ownedPool() {
    static std::unique_ptr<ResourcePool> pool;
    return pool;
}

}  // namespace

void LoadingScene::makeResourcePool() {
    // The old pool is emptied through the global first; assigning the new one directly would
    // destroy it while g_resourcePool still pointed to it.
    releaseResourcePool();
    ownedPool() = std::make_unique<ResourcePool>();
    g_resourcePool = ownedPool().get();
}

void LoadingScene::releaseResourcePool() {
    // Emptying goes through the global, so it also reaches a pool not owned here. The global is
    // cleared before the owned pool is destroyed and so does not dangle.
    if (g_resourcePool) g_resourcePool->removeAllResources();
    g_resourcePool = nullptr;
    ownedPool().reset();
}

LoadingScene::LoadingScene() {
    engine::log("[LoadingScene:init]:---------------------");
    for (const char* image : kFixedImages) _res.emplace_back(image);
    for (const char* sheet : kFixedSheets) _resToFrame.emplace_back(sheet);
    for (const char* file : kEffectFiles) _armatures.emplace_back(file);
    collectLevel();
    buildScreen();
}

LoadingScene::~LoadingScene() {
    // Covers a scene destroyed with its timer still pending; after onExit the handle is already 0.
    if (_handler) engine::Director::get().scheduler().cancel(_handler);
}

void LoadingScene::collectLevel() {
    const int level = g_dm ? g_dm->_runTime.curLevel : 0;
    engine::analytics().levelStart("level" + std::to_string(level));
    const LevelInfo* info = LevelDefine::find(level);
    engine::log("正在进入关卡...");
    // For an unknown level the lists keep only the fixed entries: the equipped role's files are
    // skipped too, since they are collected further down.
    if (!info) {
        engine::log("[LoadingScene:init]: no level", level);
        return;
    }
    engine::log("name", info->name);
    engine::log("map", info->map);
    engine::log("enemy", info->enemy);
    engine::log("evaluate", info->evaluate);
    engine::log("boss", info->boss);

    _res.push_back("res/image/map/" + info->map + ".png");
    _resToFrame.push_back("res/image/map/" + info->map);

    std::vector<std::string> resIds;  // first-met order
    // The set only answers whether an id was met; the vector keeps the order, which becomes the
    // loading order.
    std::set<std::string> known;
    // True only for a non-empty id met for the first time. Ids "a", "b", "a" give true, true,
    // false and leave "a", "b" in resIds.
    auto remember = [&](const std::string& id) {
        if (id.empty() || !known.insert(id).second) return false;
        resIds.push_back(id);
        return true;
    };
    auto visit = [&](const EnemyEntry& entry) {
        const MonsterRow* row = g_dm ? g_dm->getMonsterData(entry.id) : nullptr;
        if (!row) {
            engine::log("[LoadingScene:init]: no monster", entry.id);
            return;
        }
        if (remember(row->resID)) engine::log("敌机id: ", entry.id, " 资源id: ", row->resID);
        // Skins are looked at even when the resource id was already known, because two monsters
        // can share one skeletal resource and wear different skins.
        if (!row->hasSkin()) return;
        const FighterResource* res = FighterDefine::find(row->resID);
        if (!res) return;
        auto skin = res->skins.find(row->skin);
        if (skin == res->skins.end()) return;
        // Once per entry: the later requests find the image loaded already.
        _res.push_back(skin->second.image + ".png");
        _resToFrame.push_back(skin->second.image);
    };
    if (const LevelScript* script = LevelScripts::find(info->enemy)) {
        for (const Wave& wave : *script) {
            for (const EnemyEntry& entry : wave.main.list) visit(entry);
            // A wave's branch is optional, and its monsters are collected along with the main list
            // whenever it is present.
            if (wave.branch)
                for (const EnemyEntry& entry : wave.branch->list) visit(entry);
        }
    } else {
        engine::log("[LoadingScene:init]: no level script", info->enemy);
    }

    if (g_dm && g_data) {
        const int roleLevel = DataManager::ownedLevel(g_data->roleOwnedList, g_data->curRole);
        if (const RoleRow* role = g_dm->getRoleData(g_data->curRole, roleLevel)) {
            // The role's ids pass through the same filter as the monsters', so a shared resource
            // is queued once and an empty wing id is dropped.
            remember(role->resID);
            remember(role->wingresID);
        }
    }
    for (const std::string& id : resIds) {
        const FighterResource* res = FighterDefine::find(id);
        // Only ids with a non-empty file path join the queue; the others are logged and left out,
        // so the progress total does not count them.
        if (res && !res->res.empty())
            _armatures.push_back(res->res);
        else
            engine::log("[LoadingScene:init]: no fighter resource", id);
    }
}

void LoadingScene::buildScreen() {
    // Registered before the sprites are made, because the "loading/" pictures below are frames of
    // this sheet.
    engine::FrameCache::instance().addSheet("res/ui/img/loading.plist", "res/ui/img/loading.png");
    const engine::Size screen = engine::Director::get().visibleSize();

    auto bg = engine::Sprite::create("res/ui/img/big/bg.png");
    bg->setAnchorPoint({0, 0});
    // A picture without a size would make the scale a division by zero; it then keeps its own
    // scale.
    if (bg->contentSize().width > 0 && bg->contentSize().height > 0)
        bg->setScale(screen.width / bg->contentSize().width,
                     screen.height / bg->contentSize().height);
    addChild(bg, 0);

    auto band = engine::Sprite::create("#loading/bottom.png");
    band->setAnchorPoint({0, 1});
    band->setPosition(0, screen.height);
    if (band->contentSize().width > 0) band->setScaleX(screen.width / band->contentSize().width);
    addChild(band, 1);

    const engine::Vec2 barCentre(screen.width / 2, 90);
    auto barBg = engine::Sprite::create("#loading/progress_bg.png");
    barBg->setPosition(barCentre);
    addChild(barBg, 1);

    auto bar = engine::ProgressBar::create(engine::PictureRef::frame("loading/progress.png"));
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition(barCentre);
    bar->setDirection(engine::ProgressBar::Left);
    bar->setPercent(0);
    // The fields filled here are plain pointers: the nodes stay alive through their parents' child
    // lists, so a node that is taken off its parent must have its field cleared.
    _bar = bar.get();
    addChild(bar, 2);

    auto light = engine::Sprite::create("#loading/progress_light.png");
    // The light is a child of the bar, so its position is measured inside the bar and
    // updateLoadBar can place it by the bar's width alone.
    light->setPosition(0, bar->contentSize().height / 2);
    _light = light.get();
    bar->addChild(light, 1);

    auto numberBg = engine::Sprite::create("#loading/number_bg.png");
    numberBg->setPosition(barCentre.x, barCentre.y + 70);
    _numberBg = numberBg.get();
    addChild(numberBg, 2);

    auto number = engine::DigitLabel::create("0", "res/ui/num/loading_number.png", 23, 32, '0');
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(numberBg->contentSize().width / 2, numberBg->contentSize().height / 2);
    _number = number.get();
    numberBg->addChild(number, 1);

    auto percentSign = engine::Sprite::create("res/ui/num/loading_percent.png");
    percentSign->setAnchorPoint({0, 0.5f});
    // Placed at the right edge of the digits. The label's width changes with its text, so
    // updateLoadBar repeats this after each new number.
    percentSign->setPosition(number->contentSize().width, number->contentSize().height / 2);
    _percentSign = percentSign.get();
    number->addChild(percentSign, 1);

    // The glow on the digits; it does not count in the progress.
    engine::WeakPtr<engine::Sprite> weakBg(numberBg.get());
    engine::SkeletonStore::instance().addFileAsync(
        "res/effect/ZR2/ZR2.ExportJson", [weakBg](float progress) {
            engine::Sprite* target = weakBg.get();
            // Calls below 1 are intermediate progress. The weak pointer is tested as well, because
            // the file may arrive after the scene and its number background are gone.
            if (progress < 1 || !target) return;
            auto glow = engine::Armature::create("ZR2");
            glow->setPosition(target->contentSize().width / 2, target->contentSize().height / 2);
            glow->play("Standby", engine::PlayMode::Looped);
            target->addChild(glow, 0);
        });
}

void LoadingScene::onEnter() {
    engine::log("[LoadingScene:onEnter]:---------------------");
    makeResourcePool();
    engine::log("res number = ", static_cast<int>(_res.size()));
    // Without images the chain starts at its next stage, since requestImage would index an empty
    // list.
    if (_res.empty()) {
        onLoadingFinished();
        return;
    }
    engine::WeakPtr<LoadingScene> self(this);
    _handler = engine::Director::get().scheduler().scheduleOnce(
        [self] {
            LoadingScene* scene = self.get();
            if (!scene) return;
            // The timer has fired, so its handle is forgotten; otherwise onExit or the destructor
            // would cancel a spent one.
            scene->_handler = 0;
            engine::log("[LoadingScene:onEnter]: 尝试加载资源...");
            // The counter starts at one and names the image being loaded, hence the minus one when
            // requestImage indexes _res. Zero means that nothing has been requested.
            scene->_curLoadResIndex = 1;
            scene->requestImage();
        },
        kStartDelay, this);
}

void LoadingScene::onExit() {
    engine::log("[LoadingScene:onExit]:---------------------");
    // Leaving within the start delay keeps the chain from starting at all.
    if (_handler) {
        engine::Director::get().scheduler().cancel(_handler);
        _handler = 0;
    }
}

void LoadingScene::requestImage() {
    engine::WeakPtr<LoadingScene> self(this);
    // One request at a time: the next is made by onLoad. The texture handed to the callback is not
    // looked at, so the chain moves on whatever it holds.
    engine::TextureStore::instance().loadAsync(_res[_curLoadResIndex - 1],
                                               [self](const engine::RefPtr<engine::Texture>&) {
                                                   if (LoadingScene* scene = self.get())
                                                       scene->onLoad();
                                               });
}

void LoadingScene::onLoad() {
    // In the normal chain the handle is already 0 here. A direct call before the timer fires
    // cancels it, so that the chain is not started a second time.
    if (_handler) {
        engine::Director::get().scheduler().cancel(_handler);
        _handler = 0;
    }
    if (_curLoadResIndex < static_cast<int>(_res.size())) {
        // Refreshed before the counter moves, so the bar counts finished images. With 7 images and
        // 10 skeletal files the first one gives 1 / 17, shown as 5 percent.
        updateLoadBar();
        ++_curLoadResIndex;
        requestImage();
    } else {
        updateLoadBar();
        onLoadingFinished();
    }
}

void LoadingScene::onLoadingFinished() {
    auto& frames = engine::FrameCache::instance();
    // The sheets are registered after the last image has arrived and before cacheFrameAnimation,
    // so their frames are there when the animations are built.
    for (const std::string& sheet : _resToFrame) frames.addSheet(sheet + ".plist", sheet + ".png");
    cacheFrameAnimation();
    if (_armatures.empty()) {
        onArmatureFinished();
        return;
    }
    // Counts from one like the image counter. Until here it was 0, so the image stage added
    // nothing for the skeletal files.
    _curArmature = 1;
    requestArmature();
}

void LoadingScene::cacheFrameAnimation() { BattleAnimationSet::build(); }

void LoadingScene::requestArmature() {
    engine::WeakPtr<LoadingScene> self(this);
    engine::SkeletonStore::instance().addFileAsync(_armatures[_curArmature - 1],
                                                   [self](float percent) {
                                                       if (LoadingScene* scene = self.get())
                                                           scene->onArmatureLoad(percent);
                                                   });
}

void LoadingScene::onArmatureLoad(float percent) {
    // The store reports progress several times per file; only a full 1 moves the chain on.
    if (percent < 1) return;
    if (_curArmature < static_cast<int>(_armatures.size())) {
        // Unlike in onLoad, the counter moves before the refresh, so the file about to be
        // requested is counted. With 7 images and 10 files, the end of the first file gives 9 /
        // 17, or 52 percent, and the end of the ninth already gives 100.
        ++_curArmature;
        updateLoadBar();
        requestArmature();
    } else {
        updateLoadBar();
        onArmatureFinished();
    }
}

void LoadingScene::onArmatureFinished() {
    // A repeated call stops here; it would otherwise build a second battle scene and replace the
    // first.
    if (_finished) return;
    _finished = true;
    engine::log("[LoadingScene:onArmatureFinished]: enter running scene");
    TestScene test;  // the developer's scene stays hidden: its show flag is off
    if (!test._show) engine::Director::get().replaceScene(engine::makeRef<RunningScene>());
    // Runs after the scene change has been asked for, and uses only the global sound manager and
    // the name table, no member of this scene.
    prePlaySound();
}

int LoadingScene::loadPercent(int image, int armature, int images, int armatures) {
    const int total = images + armatures;
    // With nothing to load the work counts as done, which also avoids dividing by zero.
    if (total <= 0) return 100;
    // Rounded down, so 100 appears only when the counters reach the total: 16 of 17 is 94.1 and
    // gives 94.
    return static_cast<int>(std::floor(double(image + armature) / total * 100));
}

void LoadingScene::updateLoadBar() {
    const int percent = loadPercent(_curLoadResIndex, _curArmature, static_cast<int>(_res.size()),
                                    static_cast<int>(_armatures.size()));
    if (_bar) {
        _bar->setPercent(static_cast<float>(percent));
        // The light sits two hundredths of the bar's width behind the filled end: at 50 percent on
        // a bar 400 wide it stands at 400 * 0.48 = 192.
        if (_light)
            _light->setPosition(_bar->contentSize().width * (percent / 100.0f - 0.02f),
                                _bar->contentSize().height / 2);
    }
    if (_number) {
        // The digits show one less than the bar, and not below 0: a percent of 53 reads 52, and a
        // full bar reads 99.
        _number->setString(std::to_string(percent > 0 ? percent - 1 : 0));
        if (_percentSign)
            _percentSign->setPosition(_number->contentSize().width,
                                      _number->contentSize().height / 2);
    }
    engine::log("[LoadingScene:updateLoadBar]: present = ", percent);
}

void LoadingScene::prePlaySound() {
    // Without a sound manager the preload is skipped and the battle scene still follows.
    if (!g_sm) return;
    for (const char* name : kBattleSounds) g_sm->preloadSound(name);
}
