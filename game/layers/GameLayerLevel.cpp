// The director's level logic: the level start with the opening show, the waves with their
// formations, branch groups and boss intros, the full-screen effects and tips, and the end of
// a battle.
#include <algorithm>
#include <cmath>

#include "DataManager.h"
#include "Global.h"
#include "ObjectPool.h"
#include "SoundManager.h"
#include "config/PlayerRecord.h"
#include "data/BattleAnimationSet.h"
#include "data/FighterDefine.h"
#include "data/FormationDefine.h"
#include "data/LevelDefine.h"
#include "data/PathDefine.h"
#include "data/TrackDefine.h"
#include "engine/action/Actions.h"
#include "engine/action/FrameActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Animation.h"
#include "engine/scene/DigitLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "objects/Enemy.h"
#include "objects/Hero.h"
#include "scenes/RunningScene.h"
#include "ui/TaskTip.h"
#include "ui/Victory.h"
#include "util/ShowGiftPackage.h"

namespace {

// Carries a battle from the hero's fly-in to the result popup. The end of the opening show starts
// the first wave; after that, onEnemyRecycle finding the enemy list empty starts the next wave or,
// after the last one, the win test. gameOver closes the battle once and leads to showResult. The
// steps are chained through delayed actions and effect callbacks, many holding the layer weakly
// because it may be gone when they run. _bossIntro, _bossDying and _gameOver stop these late steps
// from advancing a battle that is not ready or already over.
constexpr double kHeroStartX = -250;
constexpr double kOpenShowTime = 1.5;
constexpr double kGoalTipTime = 1.5;
constexpr double kWarningDelay = 1.3;
constexpr double kSetupStep = 0.1;
constexpr double kDefaultBranchDelay = 1;
constexpr double kWinDelay = 0.1;

engine::Size screenSize() { return engine::Director::get().visibleSize(); }

// Keys are kept apart from armature and movement names because they can differ: "task_finish"
// plays "tasktermination".
struct EffectInfo {
    const char* key;
    const char* armature;
    const char* movement;
    const char* particle;  // nullptr: none
};

constexpr EffectInfo kEffects[] = {
    {"violent", "violent", "Violentforce", "res/effect/violent/cle_2_0.plist"},
    {"warning", "Dangerwarning", "warning", nullptr},
    {"task_start", "Taskstart", "Taskstart", nullptr},
    {"task_finish", "tasktermination", "tasktermination", nullptr},
    {"task_failed", "Taskfailure", "Taskfailure", nullptr},
};

// An unknown type gives nullptr, which showTip takes as nothing to show.
const char* tipImage(const std::string& type) {
    if (type == "kill") return "#run/tip_kill.png";
    if (type == "protect") return "#run/tip_protect.png";
    if (type == "upgrade") return "#run/tip_upgrade.png";
    return nullptr;
}

}  // namespace

// ---- Level start ----------------------------------------------------------------------------

void GameLayer::initLevel() {
    // Reset before the lookups, so every early return leaves no script and zero waves;
    // createNextEnemy and onEnemyRecycle then return at once.
    _levelInfo = nullptr;
    _totalWave = 0;
    _curWave = 0;
    if (!g_dm) return;
    // Two steps: the current level number finds the level's row, and that row's enemy field finds
    // the wave script.
    const LevelInfo* info = LevelDefine::find(g_dm->_runTime.curLevel);
    if (!info) {
        engine::log("[GameLayer:initLevel]: no level", g_dm->_runTime.curLevel);
        return;
    }
    _levelInfo = LevelScripts::find(info->enemy);
    if (!_levelInfo) {
        engine::log("[GameLayer:initLevel]: no level script", info->enemy);
        return;
    }
    _totalWave = static_cast<int>(_levelInfo->size());
}

void GameLayer::initHero() {
    if (!g_dm || !g_data || !_objectPool) return;
    // A role missing from the owned list plays at level 1.
    auto owned = g_data->roleOwnedList.find(g_data->curRole);
    const int level = owned == g_data->roleOwnedList.end() ? 1 : owned->second.level;
    const RoleRow* row = g_dm->getRoleData(g_data->curRole, level);
    const FighterResource* res = row ? FighterDefine::find(row->resID) : nullptr;
    if (!res) {
        engine::log("[GameLayer:initHero]: no role", g_data->curRole, level);
        return;
    }
    auto* hero = static_cast<Hero*>(_objectPool->getObject(OBJECT_TYPE_HERO));
    FighterInitParam param;
    param.res = res;
    param.data = FighterStats::from(*row);
    // The hero starts left of the screen at x -250 and at half height; openShow brings it in.
    param.x = kHeroStartX;
    param.y = screenSize().height / 2;
    hero->init(param);
    // The list entry gets the hero updated and tested for collisions; _hero is the direct way to
    // it for the rest of the director.
    _heroList.push_back(hero);
    _hero = hero;
}

void GameLayer::openShow() {
    // Touch stays off through the show, which also holds the run clock; onOpenShowEnd turns it on
    // again.
    if (g_controlLayer) g_controlLayer->setTouch(false);
    if (!_hero) return;
    _hero->_ready = false;
    _hero->setPosition(kHeroStartX, screenSize().height / 2);
    engine::WeakPtr<GameLayer> self(this);
    _hero->runAction(engine::sequence(
        {engine::splineBy(kOpenShowTime, {{0, 0}, {550, 30}, {400, 0}}, 0), engine::call([self] {
             GameLayer* layer = self.get();
             // The hero's action holds the layer weakly, so both the layer and its hero are looked
             // up anew here.
             if (!layer || !layer->_hero) return;
             Hero* hero = layer->_hero;
             hero->setPosition(hero->positionX(), hero->positionY());
             if (g_sm) g_sm->playSound("mission_start");
             // showArmatureEffect returns while the effect is still playing, so the goal tip
             // appears beside it. The first wave waits for the effect's end; if the effect cannot
             // play, onOpenShowEnd runs before the tip is added.
             layer->showArmatureEffect("task_start", [self] {
                 if (GameLayer* l = self.get()) l->onOpenShowEnd();
             });
             layer->showLevelGoalTip();
         })}));
}

void GameLayer::onOpenShowEnd() {
    // If the battle ended during the effect, touch stays as gameOver left it and no wave starts.
    if (_gameOver) return;
    if (g_controlLayer) g_controlLayer->setTouch(true);
    if (_hero) {
        _hero->startFire();
        _hero->_ready = true;
    }
    // _curWave is still 0 here, so this places wave 1.
    createNextEnemy();
}

// ---- Waves ------------------------------------------------------------------------------------

void GameLayer::stopBranch() {
    // A branch group is either waiting for its first placement or repeating on a timer, so both
    // handles are checked. Zero means nothing is pending, which makes repeated calls harmless.
    if (_branchHandler) {
        engine::Director::get().scheduler().cancel(_branchHandler);
        _branchHandler = 0;
    }
    if (_branchAction) {
        stopAction(_branchAction);
        _branchAction = 0;
    }
}

void GameLayer::startBranch(const WaveGroup& branch) {
    const double first = branch.delay.value_or(kDefaultBranchDelay);
    // The script tables live for the whole run, so the group can be held by reference.
    const WaveGroup* group = &branch;
    // The first placement is an action, the later ones a timer: with delay 2 and time 3 the group
    // is placed after 2 s and then again every 3 s until stopBranch.
    _branchAction = runAction(engine::sequence(
        {engine::delay(first), engine::call([this, group] {
             // The action has fired, so its handle is dropped before the timer takes over;
             // stopBranch then has only the timer to cancel.
             _branchAction = 0;
             createEnemy(*group);
             // A group without a positive time is placed once and never repeated.
             if (!group->time || *group->time <= 0) {
                 engine::log("[GameLayer:createNextEnemy]: branch group without time");
                 return;
             }
             _branchHandler = engine::Director::get().scheduler().scheduleRepeating(
                 [this, group] {
                     // A call arriving after stopBranch has zeroed the handle places nothing.
                     if (_branchHandler) createEnemy(*group);
                 },
                 *group->time, this);
         })}));
}

void GameLayer::createNextEnemy() {
    engine::log("[GameLayer:createNextEnemy]:生成下一波敌机");
    // Without a script, or once the last wave has started, the call changes nothing.
    if (!_levelInfo || _curWave >= _totalWave) return;
    ++_curWave;
    // _curWave counts from 1 and the script from 0: the first call raises it to 1 and reads index
    // 0.
    const Wave& wave = (*_levelInfo)[_curWave - 1];
    const EnemyEntry* boss = nullptr;
    for (const EnemyEntry& entry : wave.main.list) {
        // One boss entry makes the whole wave a boss wave. The first one found also sets the
        // number of HP bars shown.
        if (entry.boss) {
            boss = &entry;
            break;
        }
    }
    // The previous wave's group must stop before startBranch stores new handles, or its timer
    // could no longer be cancelled and would keep placing enemies.
    stopBranch();
    if (!boss) {
        // This only schedules the branch group, while the main group below is placed at once.
        if (wave.branch) startBranch(*wave.branch);
        createEnemy(wave.main);
        return;
    }
    // Set before the clearing, because the forced removals can empty the enemy list; it stays on
    // until onBossWarningEnd.
    _bossIntro = true;
    cleanScreen();
    if (_hero) {
        _hero->stopFire();
        _hero->_hurtable = true;
    }
    engine::WeakPtr<GameLayer> self(this);
    // After 1.3 s the warning plays, and only its end places the boss. wave and boss point into
    // the script tables, so they stay valid across both waits.
    runAction(engine::sequence({engine::delay(kWarningDelay), engine::call([self, &wave, boss] {
                                    GameLayer* layer = self.get();
                                    if (!layer) return;
                                    if (g_sm) g_sm->playSound("warning");
                                    layer->showArmatureEffect("warning", [self, &wave, boss] {
                                        if (GameLayer* l = self.get())
                                            l->onBossWarningEnd(wave, *boss);
                                    });
                                })}));
}

void GameLayer::onBossWarningEnd(const Wave& wave, const EnemyEntry& boss) {
    // Cleared before the main group is placed, so that emptying that group counts as the end of
    // the wave again.
    _bossIntro = false;
    if (_gameOver) return;
    stopBranch();
    if (wave.branch) startBranch(*wave.branch);
    createEnemy(wave.main);
    if (_hero) _hero->startFire();
    // The bar count comes from the boss's script entry, or the default when the entry gives none.
    if (g_controlLayer) g_controlLayer->showBossHpBar(boss.hpbar.value_or(DEFAULT_BOSS_HP_BAR));
    if (g_sm) g_sm->playBackgroundMusic("bgm_boss");
}

void GameLayer::createEnemy(const WaveGroup& group) {
    if (!_objectPool) return;
    const Formation* formation = FormationDefine::find(group.formation.id);
    if (!formation) {
        engine::log("[GameLayer:createEnemy]: no formation", group.formation.id);
        return;
    }
    // Formation x counts from the right edge of the screen. With a width of 1000, pos.x 100 and
    // slot x 50, the enemy starts at 1150, out of sight.
    const double anchorX = screenSize().width + group.formation.pos.x;
    const double anchorY = group.formation.pos.y;
    size_t slot = 0;
    int taken = 0;  // entries the current slot holds so far
    int i = 0;
    for (const EnemyEntry& entry : group.list) {
        ++i;
        if (slot >= formation->size()) break;  // beyond the last slot: nothing is made
        const FormationSlot& s = (*formation)[slot];
        // i already counts this entry, so the first enemy has no delay and the third waits 0.2 s.
        placeEnemy(entry, anchorX + s.x, anchorY + s.y, kSetupStep * (i - 1));
        // A slot takes s.num entries, and a num below 1 counts as 1. With slots of 2 and 1,
        // entries one and two share the first slot's place, the third takes the second slot and a
        // fourth is not made. The set-up delay sets apart enemies that share a place.
        if (++taken >= std::max(1, s.num)) {
            ++slot;
            taken = 0;
        }
    }
}

Enemy* GameLayer::placeEnemy(const EnemyEntry& entry, double x, double y, double setupDelay) {
    // Without a data manager row is null, and so is res; the return below therefore also covers
    // the later uses of g_dm.
    const MonsterRow* row = g_dm ? g_dm->getMonsterData(entry.id) : nullptr;
    const FighterResource* res = row ? FighterDefine::find(row->resID) : nullptr;
    if (!res) {
        engine::log("[GameLayer:createEnemy]: no monster", entry.id);
        return nullptr;
    }
    auto* enemy = static_cast<Enemy*>(_objectPool->getObject(OBJECT_TYPE_ENEMY));
    FighterInitParam param;
    param.res = res;
    param.data = FighterStats::from(*row);
    param.drop = entry.drop.value_or("");
    const int level = g_dm->_runTime.curLevel > 0 ? g_dm->_runTime.curLevel : 1;
    // The enemy's level is drawn from one below to one above the current level, never under 1:
    // level 5 gives 4 to 6, level 1 gives 1 or 2.
    param.level = engine::Random::shared().nextInt(std::max(1, level - 1), level + 1);
    if (entry.boss) {
        // The boss mark and bar count travel in param, so they are handed over only when the
        // delayed init runs.
        param.subType = OBJECT_SUBTYPE_ENEMY_BOSS;
        param.hpbar = entry.hpbar;
    }
    // The pool drops pending actions when the enemy goes back, so a set-up still waiting
    // then never reaches the object's next user.
    enemy->runAction(engine::sequence(
        {engine::delay(setupDelay), engine::call([enemy, param] { enemy->init(param); })}));
    enemy->setPosition(x, y);
    // Listed at once, not after the set-up delay. The enemy list is then not empty while set-ups
    // wait, and the wave cannot be taken for finished.
    _enemyList.push_back(enemy);

    // One shooting position can carry several tracks. An unknown id is logged and skipped, and the
    // other tracks are still added.
    for (const auto& [pos, ids] : entry.shootPos) {
        for (const std::string& id : ids) {
            if (const BulletTrack* track = TrackDefine::find(id))
                enemy->addBulletTrack(pos, track, id);
            else
                engine::log("[GameLayer:createEnemy]: no bullet track", id);
        }
    }
    if (entry.shootPos_angry) {
        for (const auto& [pos, ids] : *entry.shootPos_angry) {
            for (const std::string& id : ids) {
                const BulletTrack* track = TrackDefine::find(id);
                if (!track) {
                    engine::log("[GameLayer:createEnemy]: no bullet track", id);
                    continue;
                }
                // The suffix keeps the angry track apart from a normal one with the same id: "a1"
                // becomes "a1angry". It is added switched off, and its name is kept in _trackAngry
                // so that it can be found later.
                const std::string angryId = id + "angry";
                enemy->addBulletTrack(pos, track, angryId);
                enemy->changeBulletTrackState(angryId, false);
                enemy->_trackAngry.push_back(angryId);
            }
        }
    }
    // The angry path is only stored here; the path the enemy starts with is added below.
    if (entry.path_angry) {
        enemy->_pathAngry = PathDefine::find(*entry.path_angry);
        if (!enemy->_pathAngry) engine::log("[GameLayer:createEnemy]: no path", *entry.path_angry);
    }
    // A delay of 0 or less is passed on as no delay. An unknown path is logged, and the enemy
    // stays in the battle without one.
    const MovePath* path = PathDefine::find(entry.path);
    if (path)
        enemy->addPath(path, entry.delay > 0 ? std::optional<double>(entry.delay) : std::nullopt);
    else
        engine::log("[GameLayer:createEnemy]: no path", entry.path);
    return enemy;
}

void GameLayer::cleanScreen() {
    // forceRemove only flags the objects, so no list shrinks during this call. _itemList is not
    // walked, so items stay on screen.
    _toolList.forEach([](Object* o) { o->forceRemove(); });
    _enemyList.forEach([](Object* o) {
        // Bosses are spared here; bossDeath flags its own boss once the last explosion has
        // started.
        if (o->_objectSubType != OBJECT_SUBTYPE_ENEMY_BOSS) o->forceRemove();
    });
    auto bullets = [](Object* o) {
        if (o->_objectType != OBJECT_TYPE_LASER) o->forceRemove();
    };
    _enemyBulletList.forEach(bullets);
    _heroBulletList.forEach(bullets);
}

// ---- Wave end and the end of the battle -------------------------------------------------------

void GameLayer::onEnemyRecycle() {
    // Only the call that finds the list empty moves the battle on; earlier ones return here.
    if (!_levelInfo || !_enemyList.empty()) return;
    // The screen clearing before a boss wave's main group must not end that wave.
    if (_bossIntro) return;
    // With three waves, emptying the first or second starts the next one and emptying the third
    // runs the win test. A branch group still waiting does not hold a wave open, since
    // createNextEnemy stops it.
    if (_curWave == _totalWave)
        winTest();
    else if (!_gameOver)
        createNextEnemy();
}

void GameLayer::winTest() {
    // While a boss is still exploding the test is dropped; the boss's own removal later brings the
    // battle back here.
    if (_bossDying || _gameOver) return;
    engine::WeakPtr<GameLayer> self(this);
    runAction(engine::sequence({engine::delay(kWinDelay), engine::call([self] {
                                    GameLayer* layer = self.get();
                                    // Both conditions are read after the 0.1 s wait, since the
                                    // battle may have ended or the hero died in between.
                                    if (!layer || layer->_gameOver) return;
                                    if (layer->_hero && layer->_hero->_hp > 0)
                                        layer->gameOver(true);
                                })}));
}

void GameLayer::gameOver(bool success) {
    if (_gameOver) return;
    engine::log("[GameLayer:gameOver]:游戏结束: ", success);
    stopBranch();
    cleanScreen();
    if (_hero) {
        _hero->stopFire();
        // The hero cannot be hurt during the end effect and fly-out; the end step lifts this
        // again.
        _hero->_hurtable = false;
    }
    // From here the wave end, the win test, the opening show's end and the boss warning's end all
    // stop at this flag.
    _gameOver = true;
    // Only the flag is cleared, which stops the buttons and the clock. The drag listener stays on
    // until setTouch(false) after the effect, so the hero can still be steered meanwhile.
    if (g_controlLayer) g_controlLayer->_touchable = false;
    if (success && g_sm) g_sm->playSound("mission_complete");
    engine::WeakPtr<GameLayer> self(this);
    // Shared by both endings: a loss runs it straight after the effect, a win after the hero has
    // flown out.
    auto endStep = [self, success] {
        GameLayer* layer = self.get();
        if (!layer) return;
        if (Hero* hero = layer->_hero) {
            hero->setPosition(hero->positionX(), hero->positionY());
            hero->_hurtable = true;
        }
        layer->showResult(success);
    };
    showArmatureEffect(success ? "task_finish" : "task_failed", [self, success, endStep] {
        GameLayer* layer = self.get();
        if (!layer) return;
        if (g_controlLayer) g_controlLayer->setTouch(false);
        Hero* hero = layer->_hero;
        // A loss, or a win without a hero, has no fly-out and goes straight to the result.
        if (!success || !hero) {
            endStep();
            return;
        }
        // The hero waits 1 s, then sprints for 2 s to one and a half screen widths, x 1500 on a
        // width of 1000. The popup thus comes about 3 s after the effect.
        hero->runAction(engine::sequence(
            {engine::delay(1), engine::call([hero] { hero->playMovement("Sprint", true); }),
             engine::moveTo(2, {1.5f * screenSize().width, hero->positionY()}),
             engine::call(endStep)}));
    });
}

void GameLayer::onHeroDie() {
    if (!_hero) return;
    _hero->stopFire();
    // Half a screen width beyond the left edge: x -500 on a width of 1000. The hero stays on its
    // list and in _hero, so a revive works on the same object.
    _hero->setPosition(-screenSize().width / 2, screenSize().height / 2);
    _hero->_collisionable = false;
    Pause();
    // Accepting revives the hero and resumes; closing resumes and ends the battle as lost.
    ShowGiftPackage(15);
}

void GameLayer::onHeroRevive() {
    Hero* hero = _hero;
    if (!hero) return;
    // Hit points come back before the win test at the end of this method, which passes only with
    // _hp above 0.
    hero->_hp = hero->_maxHp;
    hero->_hurtable = false;
    hero->upgradeLevel(4, true);
    hero->_collisionable = true;
    hero->startFire();
    if (g_controlLayer) g_controlLayer->updateHp(100);
    // The hero returns one of its own widths from the left edge, at half height.
    hero->setPosition(hero->_width, screenSize().height / 2);
    hero->runAction(engine::sequence(
        {engine::blink(REVIVI_BLINK_TIME, 50), engine::call([hero] { hero->_hurtable = true; })}));
    // The last wave may have emptied while the hero was dead; its win test found no living
    // hero then, so it is made again now.
    if (_levelInfo && _curWave == _totalWave && _enemyList.empty() && !_bossIntro) winTest();
}

void GameLayer::onEnemyCollisionDie(Enemy* enemy) {
    // The kill is counted before the null check, so a call without an enemy still counts.
    if (g_dm) ++g_dm->_runTime.enemy;
    if (!enemy) return;
    // The enemy may stay listed for a while, so it is taken out of the collision passes at once.
    enemy->_collisionable = false;
    fixEnemy();
    // A boss gets its own drawn-out death; other enemies get one sound and one explosion.
    if (enemy->_objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS) {
        bossDeath(enemy);
        return;
    }
    if (g_sm) g_sm->playSound("boom_s");
    showExplode(enemy->_x, enemy->_y);
}

void GameLayer::fixEnemy() {
    int count = engine::Random::shared().nextInt(1, 2);
    _enemyList.forEach([&](Object* o) {
        // The walk does not stop early, so once the count is used up the remaining enemies are
        // passed over. Those earliest in the list are marked first.
        if (count <= 0) return;
        auto* e = static_cast<Enemy*>(o);
        if (e->_fixEffect || e->outOfScreen() || e->_objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS)
            return;
        e->fix();
        --count;
    });
}

void GameLayer::showExplode(double x, double y) {
    const BattleAnimation* info = BattleAnimationSet::find("explode");
    auto animation = engine::AnimationStore::instance().get("explode");
    // If the animation is missing, the explosion is left out and the battle goes on.
    if (!info || !animation || animation->frames().empty()) return;
    auto sprite = engine::Sprite::create(info->frame);
    sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
    addChild(sprite, ZORDER_OBJECT_EFFECT);
    // The sprite removes itself after one run; otherwise explosions would pile up as children of
    // the layer.
    sprite->runAction(engine::sequence({engine::animate(animation), engine::removeFromParent()}));
}

void GameLayer::bossDeath(Enemy* boss) {
    // Neither the boss nor the hero can be hurt from here, so the hero cannot die while the boss
    // explodes.
    boss->_hurtable = false;
    if (_hero) _hero->_hurtable = false;
    // Holds back the win test until the last explosion clears it.
    _bossDying = true;
    if (g_sm) g_sm->playSound("boom_l");
    if (g_controlLayer) g_controlLayer->hideBossHpBar();
    auto& director = engine::Director::get();
    director.setTimeScale(0.2f);
    if (g_sm) g_sm->stopBackgroundMusic();
    // The speed is restored by an action on the scene, not on the boss, whose pending actions are
    // dropped when it goes back to the pool.
    if (engine::Scene* scene = director.runningScene()) {
        // 0.6 s of scaled time: 3 s of real time.
        scene->runAction(engine::sequence({engine::delay(0.6), engine::call([] {
                                               engine::Director::get().setTimeScale(1);
                                               if (g_sm) g_sm->playBackgroundMusic("bgm_menu");
                                           })}));
    }
    auto& random = engine::Random::shared();
    // At least 1, so that the random range from 1 to width stays valid for a boss with no size.
    const int width = std::max(1, static_cast<int>(boss->_width));
    const int height = std::max(1, static_cast<int>(boss->_height));
    engine::WeakPtr<GameLayer> self(this);
    // Eight explosions start 0.075 s apart, the last at 0.525 s. At a time scale of 0.2 that is
    // about 2.6 s of real time, just before normal speed returns.
    for (int i = 1; i <= 8; ++i) {
        const int x = random.nextInt(1, width);
        const int y = random.nextInt(1, height);
        const bool last = i == 8;
        boss->runAction(engine::sequence(
            {engine::delay(0.075 * (i - 1)), engine::call([self, boss, x, y, last] {
                 GameLayer* layer = self.get();
                 if (!layer) return;
                 if (g_sm) g_sm->playSound("boom_s");
                 // x and y count from the box's lower left corner: with _x 500 and _width 200,
                 // explosions fall between 401 and 600.
                 layer->showExplode(boss->_x - boss->_width / 2 + x,
                                    boss->_y - boss->_height / 2 + y);
                 if (!last) return;
                 // Cleared before the boss is flagged, so that the win test is not refused when
                 // its removal empties the list.
                 layer->_bossDying = false;
                 boss->forceRemove();
                 // Clears the remaining ordinary enemies too, which would otherwise keep the list
                 // from emptying.
                 layer->cleanScreen();
             })}));
    }
}

void GameLayer::onHeroDamage() {
    // Hits during a running shake, about a third of a second, start no second one.
    if (_sceneShaking) return;
    engine::Scene* scene = engine::Director::get().runningScene();
    if (!scene) return;
    _sceneShaking = true;
    engine::WeakPtr<GameLayer> self(this);
    // The two moves cancel out, 20 and 5 one way and back again, so the scene ends where it began.
    scene->runAction(engine::sequence({engine::moveBy(0.03, {20, 5}),
                                       engine::elasticOut(engine::moveBy(0.3, {-20, -5}), 0.05f),
                                       engine::call([self] {
                                           if (GameLayer* layer = self.get())
                                               layer->_sceneShaking = false;
                                       })}));
}

void GameLayer::showDamage(Fighter* fighter, double damage, double x, double y) {
    // A fighter shows one number at a time; hits while the flag is set get none.
    if (!fighter || fighter->_hurtEffect) return;
    fighter->_hurtEffect = true;
    // The number shown varies by a tenth of the damage, rounded up: 95 gives n = 10 and a value
    // from 85 to 105. Only the display varies; the damage passed in is not changed.
    const int n = static_cast<int>(std::ceil(damage / 10));
    const int shown =
        static_cast<int>(std::ceil(damage)) + (n > 0 ? engine::Random::shared().nextInt(-n, n) : 0);
    // Negative results are shown as 0.
    auto label = engine::DigitLabel::create(std::to_string(std::max(0, shown)),
                                            "res/ui/num/run_damage_number.png", 32, 41, '0');
    label->setAnchorPoint({0.5f, 1});
    label->setPosition(static_cast<float>(x), static_cast<float>(y));
    label->setCascadeOpacity(true);
    addChild(label, ZORDER_OBJECT_EFFECT);
    // The number rises 50 in 0.2 s, then another 50 while fading, and is removed after 0.4 s.
    label->runAction(engine::sequence(
        {engine::easeIn(engine::moveBy(0.2, {0, 50}), 2),
         engine::parallel({engine::easeIn(engine::moveBy(0.2, {0, 50}), 2), engine::fadeOut(0.2)}),
         engine::removeFromParent()}));

    const BattleAnimation* info = BattleAnimationSet::find("hurt");
    auto animation = engine::AnimationStore::instance().get("hurt");
    // The fighter is held weakly because it may be gone before the flag is reset.
    engine::WeakPtr<Fighter> target(fighter);
    auto done = engine::call([target] {
        if (Fighter* f = target.get()) f->_hurtEffect = false;
    });
    if (!info || !animation || animation->frames().empty()) {
        // Without the flash the number still shows at most once a second.
        runAction(engine::sequence({engine::delay(1), done}));
        return;
    }
    auto flash = engine::Sprite::create(info->frame);
    flash->setPosition(static_cast<float>(x + 40), static_cast<float>(y));
    addChild(flash, ZORDER_OBJECT_EFFECT);
    // The reset runs on the director so that it comes even when the flash is gone early.
    runAction(engine::sequence({engine::delay(animation->duration()), done}));
    flash->runAction(engine::sequence({engine::animate(animation), engine::removeFromParent()}));
}

// ---- Effects and tips -------------------------------------------------------------------------

void GameLayer::showTip(const std::string& type) {
    const char* image = tipImage(type);
    if (!image || !_hero) return;
    auto tip = engine::Sprite::create(image);
    // The hero's place is read once, so the tip rises from there and does not follow the hero.
    tip->setPosition(static_cast<float>(_hero->_x), static_cast<float>(_hero->_y));
    addChild(tip, ZORDER_OBJECT_EFFECT);
    tip->runAction(engine::sequence({engine::moveBy(0.5, {0, 80}), engine::removeFromParent()}));
}

// Each of the three ways out, unknown key, failed play and completion, calls func if there is one.
// Waves, the boss intro and the battle's end are chained on it, so a path that skipped it would
// leave the battle waiting.
void GameLayer::showArmatureEffect(const std::string& type, std::function<void()> func) {
    const EffectInfo* info = nullptr;
    for (const EffectInfo& e : kEffects)
        if (type == e.key) info = &e;
    if (!info) {
        engine::log("[GameLayer:showArmatureEffect]: no effect", type);
        if (func) func();
        return;
    }
    const engine::Size screen = screenSize();
    auto effect = engine::Armature::create(info->armature);
    effect->setPosition(screen.width / 2, screen.height / 2);
    addChild(effect, ZORDER_OBJECT_EFFECT);
    effect->setCompleteCallback([func](engine::Armature* self, const std::string&) {
        // The effect leaves the layer before func runs, so whatever func starts does not find it
        // still on screen.
        self->removeFromParent();
        if (func) func();
    });
    if (!effect->play(info->movement, engine::PlayMode::Once)) {
        // A missing effect file must not hold the battle up.
        engine::log("[GameLayer:showArmatureEffect]: cannot play", type);
        // An effect that never plays gets no completion to remove it, so it is taken off here.
        effect->removeFromParent();
        if (func) func();
        return;
    }
    // Only "violent" has particles. They start 0.3 s after the armature and have no influence on
    // when func runs.
    if (info->particle) {
        std::string file = info->particle;
        engine::WeakPtr<GameLayer> self(this);
        runAction(engine::sequence({engine::delay(0.3), engine::call([self, file] {
                                        GameLayer* layer = self.get();
                                        if (!layer) return;
                                        auto particle = engine::ParticleSystem::create(file);
                                        if (!particle) return;
                                        const engine::Size s = screenSize();
                                        particle->setPosition(s.width / 2, s.height / 2);
                                        layer->addChild(particle, ZORDER_OBJECT_EFFECT);
                                    })}));
    }
}

// ---- The level-goal tip and the result popup ----------------------------------------------

void GameLayer::showLevelGoalTip() {
    auto tip = engine::makeRef<TaskTip>();
    addChild(tip, 10);
    // The tip goes by itself after 1.5 s, whether or not the start effect beside it has ended.
    tip->runAction(engine::sequence({engine::delay(kGoalTipTime), engine::removeFromParent()}));
}

void GameLayer::showResult(bool success) {
    engine::Scene* scene = engine::Director::get().runningScene();
    if (!scene) return;
    auto popup = Victory::create(engine::Json{{"success", success}});
    // victory only watches the popup: the local reference keeps it alive until the scene takes it
    // over as a child.
    victory = popup.get();
    scene->addChild(popup, 100);
    popup->showModal(true, true);
}
