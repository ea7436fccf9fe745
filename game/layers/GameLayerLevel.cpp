// The director's level logic: the level start with the opening show, the waves with their
// formations, branch groups and boss intros, and the full-screen effects and tips.
#include <algorithm>
#include <map>

#include "DataManager.h"
#include "Global.h"
#include "ObjectPool.h"
#include "ResourcePool.h"
#include "SoundManager.h"
#include "config/PlayerRecord.h"
#include "data/FighterDefine.h"
#include "data/FormationDefine.h"
#include "data/JewelDefine.h"
#include "data/LevelDefine.h"
#include "data/PathDefine.h"
#include "data/TrackDefine.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "objects/Enemy.h"
#include "objects/Hero.h"
#include "scenes/RunningScene.h"
#include "ui/TaskTip.h"

namespace {

// The hero starts this far left of the screen's left edge, and openShow sets the same x again
// before flying it in.
constexpr double kHeroStartX = -250;
constexpr double kOpenShowTime = 1.5;
constexpr double kGoalTipTime = 1.5;
constexpr double kWarningDelay = 1.3;
// Seconds between the set-ups of neighbouring entries in one group, so a large group is not set up
// in a single frame.
constexpr double kSetupStep = 0.1;
constexpr double kDefaultBranchDelay = 1;

engine::Size screenSize() { return engine::Director::get().visibleSize(); }

// One row ties the key that callers pass to showArmatureEffect to the armature to create, the
// movement to play on it and an optional particle file.
struct EffectInfo {
    const char* key;
    const char* armature;
    const char* movement;
    const char* particle;  // nullptr: none
};

// The search in showArmatureEffect runs through the whole table and keeps the last match, so a
// repeated key would hide the earlier row.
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
    // Cleared before the checks, so each early return leaves no script and zero waves, and
    // createNextEnemy then does nothing.
    _levelInfo = nullptr;
    _totalWave = 0;
    _curWave = 0;
    if (!g_dm) return;
    const LevelInfo* info = LevelDefine::find(g_dm->_runTime.curLevel);
    if (!info) {
        engine::log("[GameLayer:initLevel]: no level", g_dm->_runTime.curLevel);
        return;
    }
    // The pointer leads into the script tables and stays valid for the whole run; the layer does
    // not own it.
    _levelInfo = LevelScripts::find(info->enemy);
    if (!_levelInfo) {
        engine::log("[GameLayer:initLevel]: no level script", info->enemy);
        return;
    }
    _totalWave = static_cast<int>(_levelInfo->size());
    prepareLevelLooks();
}

// Counts per wave how often each armature and pickup picture may be needed, then keeps the largest
// wave's count rather than the sum. With 5 of a kind in the main group and 3 in the branch a wave
// needs 5 + 2 x 3 = 11; if the next wave needs 8, 11 are prepared. It needs _levelInfo, so
// initLevel calls it last.
void GameLayer::prepareLevelLooks() {
    if (!g_resourcePool || !_levelInfo || !g_dm) return;
    // Waves follow one another, so a wave's main group and two placements of its branch are
    // about as many of a kind as are about at once; so are the pickups their deaths leave.
    std::map<std::string, size_t, std::less<>> armatures, pictures;
    size_t crowd = 0;
    bool boss = false;
    for (const Wave& wave : *_levelInfo) {
        std::map<std::string, size_t, std::less<>> looks, drops;
        size_t total = 0;
        // Adds one group to the wave's counts, each entry weighted by how many placements of the
        // group are reckoned with.
        auto add = [&](const WaveGroup& group, size_t times) {
            for (const EnemyEntry& entry : group.list) {
                // An entry without a monster row or fighter resource is left out here just as
                // placeEnemy makes no enemy for it.
                const MonsterRow* row = g_dm->getMonsterData(entry.id);
                const FighterResource* res = row ? FighterDefine::find(row->resID) : nullptr;
                if (!res) continue;
                looks[res->armature] += times;
                total += times;
                // Once true it stays true over all waves, so one boss anywhere, even in a branch
                // group, is enough to prepare the boss effects below.
                boss = boss || entry.boss;
                // An entry's own drop and the jewels of its monster row both count, since one
                // entry can have both.
                if (entry.drop && !entry.drop->empty()) drops[*entry.drop] += times;
                if (const JewelDropSet* jewels = JewelDefine::find(row->jewel))
                    for (const auto& [kind, count] : *jewels)
                        drops[kind] += times * static_cast<size_t>(std::max(0, count));
            }
        };
        add(wave.main, 1);
        if (wave.branch) add(*wave.branch, 2);
        // A name not seen before starts at 0 in the map, so the first wave that has it sets the
        // count and later waves can only raise it.
        for (const auto& [name, n] : looks) armatures[name] = std::max(armatures[name], n);
        for (const auto& [name, n] : drops) pictures[name] = std::max(pictures[name], n);
        crowd = std::max(crowd, total);
    }
    for (const auto& [name, n] : armatures) g_resourcePool->prepareArmatures(name, n);
    // Kills mark the living with auras, up to all of them.
    g_resourcePool->prepareArmatures("monsteroptfor", crowd);
    // No more pickups than the object pool's first stock of items are about at once.
    constexpr size_t kMostPickups = 100;
    for (const auto& [name, n] : pictures)
        g_resourcePool->preparePictures(name, std::min(n, kMostPickups));
    // Each of them and the hero may show a damage number at once.
    prepareEffects(crowd + 1);
    if (boss) {
        prepareOneShots("lightning", Enemy::kAngryEffectPoints);
        prepareOneShots("spark", Enemy::kAngryEffectPoints);
    }
}

// Builds the hero from the player's current role at its owned level. On missing data it returns
// with _hero untouched, which is why the other methods here test _hero before using it.
void GameLayer::initHero() {
    if (!g_dm || !g_data || !_objectPool) return;
    const int level = DataManager::ownedLevel(g_data->roleOwnedList, g_data->curRole);
    const RoleRow* row = g_dm->getRoleData(g_data->curRole, level);
    const FighterResource* res = row ? FighterDefine::find(row->resID) : nullptr;
    if (!res) {
        engine::log("[GameLayer:initHero]: no role", g_data->curRole, level);
        return;
    }
    // The cast relies on the pool handing out a Hero for this object type.
    auto* hero = static_cast<Hero*>(_objectPool->getObject(OBJECT_TYPE_HERO));
    FighterInitParam param;
    param.res = res;
    param.data = FighterStats::from(*row);
    param.x = kHeroStartX;
    param.y = screenSize().height / 2;
    hero->init(param);
    // The same object is reached two ways: through the list like other objects, and through _hero
    // as a shortcut. Both must name the same hero.
    _heroList.push_back(hero);
    _hero = hero;
}

// Runs as a chain: touch goes off, the hero flies in, the start effect plays, and the end of that
// effect calls onOpenShowEnd, which turns touch on again and brings the first wave.
void GameLayer::openShow() {
    if (g_controlLayer) g_controlLayer->setTouch(false);
    if (!_hero) return;
    // Stays false during the flight; onOpenShowEnd sets it again together with the start of
    // firing.
    _hero->_ready = false;
    _hero->setPosition(kHeroStartX, screenSize().height / 2);
    // The steps below run later from the hero's action and the effect's callback, so they hold the
    // layer weakly and do nothing once it has gone.
    engine::WeakPtr<GameLayer> self(this);
    // The points are offsets from the start: from x = -250 the hero goes as far as 300, 30 units
    // higher, then drops back to rest at 150 at its first height.
    _hero->runAction(engine::sequence(
        {engine::splineBy(kOpenShowTime, {{0, 0}, {550, 30}, {400, 0}}, 0), engine::call([self] {
             GameLayer* layer = self.get();
             if (!layer || !layer->_hero) return;
             Hero* hero = layer->_hero;
             hero->setPosition(hero->positionX(), hero->positionY());
             if (g_sm) g_sm->playSound("mission_start");
             layer->showArmatureEffect("task_start", [self] {
                 if (GameLayer* l = self.get()) l->onOpenShowEnd();
             });
             layer->showLevelGoalTip();
         })}));
}

// Ends the opening. If the battle is already over, touch stays off and no wave comes.
void GameLayer::onOpenShowEnd() {
    if (_gameOver) return;
    if (g_controlLayer) g_controlLayer->setTouch(true);
    if (_hero) {
        _hero->startFire();
        _hero->_ready = true;
    }
    // _curWave is still 0 here, so this brings the first wave.
    createNextEnemy();
}

// ---- Waves ------------------------------------------------------------------------------------

void GameLayer::stopBranch() {
    // A branch is in one of two stages: waiting for its first placement (_branchAction) or
    // repeating (_branchHandler). Zero means that stage is not running, so calling this with no
    // branch does nothing.
    if (_branchHandler) {
        engine::Director::get().scheduler().cancel(_branchHandler);
        _branchHandler = 0;
    }
    if (_branchAction) {
        stopAction(_branchAction);
        _branchAction = 0;
    }
}

// Places the branch once after its delay, then again at its interval until stopBranch. With delay
// 2 and time 5 the placements come about 2, 7 and 12 seconds after the call. Call stopBranch
// first: the handles are overwritten here, and a branch still running could then no longer be
// stopped.
void GameLayer::startBranch(const WaveGroup& branch) {
    const double first = branch.delay.value_or(kDefaultBranchDelay);
    // The script tables live for the whole run, so the group can be held by reference.
    const WaveGroup* group = &branch;
    _branchAction = runAction(engine::sequence(
        {engine::delay(first), engine::call([this, group] {
             // The action is finishing, so its handle is dropped; otherwise stopBranch would later
             // try to stop an action that is over.
             _branchAction = 0;
             createEnemy(*group);
             // Without a positive interval the group has still been placed this one time; only the
             // repeats are left out.
             if (!group->time || *group->time <= 0) {
                 engine::log("[GameLayer:createNextEnemy]: branch group without time");
                 return;
             }
             _branchHandler = engine::Director::get().scheduler().scheduleRepeating(
                 [this, group] {
                     // stopBranch zeroes the handle, so a tick that still arrives after it places
                     // nothing.
                     if (_branchHandler) createEnemy(*group);
                 },
                 *group->time, this);
         })}));
}

// Moves on to the next wave; after the last one it does nothing. A wave without a boss is placed
// at once, while a boss wave first clears the screen and plays the warning, and onBossWarningEnd
// places it.
void GameLayer::createNextEnemy() {
    engine::log("[GameLayer:createNextEnemy]:生成下一波敌机");
    if (!_levelInfo || _curWave >= _totalWave) return;
    // _curWave counts from 1 while the script counts from 0: the first call makes it 1 and reads
    // element 0.
    ++_curWave;
    const Wave& wave = (*_levelInfo)[_curWave - 1];
    // Only the main group is searched, and its first boss entry is the one whose hit-point bar is
    // shown; a boss in the branch group starts no intro.
    const EnemyEntry* boss = nullptr;
    for (const EnemyEntry& entry : wave.main.list) {
        if (entry.boss) {
            boss = &entry;
            break;
        }
    }
    // The last wave's branch must end before this wave begins, or its enemies would keep coming
    // during the new wave or the boss intro.
    stopBranch();
    if (!boss) {
        if (wave.branch) startBranch(*wave.branch);
        createEnemy(wave.main);
        return;
    }
    // Stays set until onBossWarningEnd, that is through the delay and the whole warning effect.
    _bossIntro = true;
    cleanScreen();
    if (_hero) {
        _hero->stopFire();
        _hero->_hurtable = true;
    }
    // The wave reference and boss pointer lead into the script tables, which outlive the delay;
    // the layer may not, so it alone is held weakly.
    engine::WeakPtr<GameLayer> self(this);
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

// Also reached when the warning effect cannot play, because showArmatureEffect calls its function
// in that case too. The intro flag falls before the game-over test, so it is not left set when the
// battle ends during the warning.
void GameLayer::onBossWarningEnd(const Wave& wave, const EnemyEntry& boss) {
    _bossIntro = false;
    if (_gameOver) return;
    stopBranch();
    if (wave.branch) startBranch(*wave.branch);
    createEnemy(wave.main);
    if (_hero) _hero->startFire();
    if (g_controlLayer) g_controlLayer->showBossHpBar(boss.hpbar.value_or(DEFAULT_BOSS_HP_BAR));
    if (g_sm) g_sm->playBackgroundMusic("bgm_boss");
}

// Deals the entries out over the formation's slots in list order, each slot taking its num of
// entries. With slots of num 2 and 1, entries 1 and 2 share the first slot, entry 3 takes the
// second, and any further entries are not made.
void GameLayer::createEnemy(const WaveGroup& group) {
    if (!_objectPool) return;
    const Formation* formation = FormationDefine::find(group.formation.id);
    if (!formation) {
        engine::log("[GameLayer:createEnemy]: no formation", group.formation.id);
        return;
    }
    // x is measured from the screen's right edge and y from 0, so a formation at a positive x
    // begins out of sight on the right.
    const double anchorX = screenSize().width + group.formation.pos.x;
    const double anchorY = group.formation.pos.y;
    size_t slot = 0;
    int taken = 0;  // entries the current slot holds so far
    int i = 0;
    for (const EnemyEntry& entry : group.list) {
        ++i;
        if (slot >= formation->size()) break;  // beyond the last slot: nothing is made
        const FormationSlot& s = (*formation)[slot];
        // The wait grows with the place in the list: 0 for the first entry, 0.2 seconds for the
        // third.
        placeEnemy(entry, anchorX + s.x, anchorY + s.y, kSetupStep * (i - 1));
        // A slot with num 0 or less still takes one entry.
        if (++taken >= std::max(1, s.num)) {
            ++slot;
            taken = 0;
        }
    }
}

// Makes one enemy and lists it at once, although its set-up may come later; code that walks
// _enemyList can therefore meet an enemy that is not set up yet. The pool must exist, which
// createEnemy has checked. Only a missing monster or resource gives nullptr; a missing track or
// path is logged and the enemy is still made.
Enemy* GameLayer::placeEnemy(const EnemyEntry& entry, double x, double y, double setupDelay) {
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
    // The enemy's level is drawn around the current level: the bounds passed are 1 and 2 on level
    // 1, and 4 and 6 on level 5. The lower bound never falls below 1.
    param.level = engine::Random::shared().nextInt(std::max(1, level - 1), level + 1);
    if (entry.boss) {
        param.subType = OBJECT_SUBTYPE_ENEMY_BOSS;
        param.hpbar = entry.hpbar;
    }
    // The pool drops pending actions when the enemy goes back, so a set-up still waiting
    // then never reaches the object's next user.
    enemy->initAfter(setupDelay, param);
    enemy->setPosition(x, y);
    _enemyList.push_back(enemy);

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
                // The suffix keeps the angry tracks apart from the normal ones, so the same track
                // id can stand in both lists and be switched separately.
                const std::string angryId = id + "angry";
                enemy->addBulletTrack(pos, track, angryId);
                // Added now but switched off; _trackAngry remembers the ids so that they can be
                // switched on later.
                enemy->changeBulletTrackState(angryId, false);
                enemy->_trackAngry.push_back(angryId);
            }
        }
    }
    if (entry.path_angry) {
        enemy->_pathAngry = PathDefine::find(*entry.path_angry);
        if (!enemy->_pathAngry) engine::log("[GameLayer:createEnemy]: no path", *entry.path_angry);
    }
    // An entry delay of 0 or less is passed on as no delay at all.
    const MovePath* path = PathDefine::find(entry.path);
    if (path)
        enemy->addPath(path, entry.delay > 0 ? std::optional<double>(entry.delay) : std::nullopt);
    else
        engine::log("[GameLayer:createEnemy]: no path", entry.path);
    return enemy;
}

// Force-removes tools, enemies and the bullets of both sides. Bosses and lasers are passed over,
// and pickups in _itemList are not touched.
void GameLayer::cleanScreen() {
    _toolList.forEach([](Object* o) { o->forceRemove(); });
    _enemyList.forEach([](Object* o) {
        if (o->_objectSubType != OBJECT_SUBTYPE_ENEMY_BOSS) o->forceRemove();
    });
    auto bullets = [](Object* o) {
        if (o->_objectType != OBJECT_TYPE_LASER) o->forceRemove();
    };
    _enemyBulletList.forEach(bullets);
    _heroBulletList.forEach(bullets);
}

// ---- Effects and tips -------------------------------------------------------------------------

void GameLayer::showTip(const std::string& type) {
    const char* image = tipImage(type);
    if (!image || !_hero) return;
    auto tip = engine::Sprite::create(image);
    // The tip is a child of the layer, not of the hero: it rises 80 units from where the hero was
    // and does not follow it.
    tip->setPosition(static_cast<float>(_hero->_x), static_cast<float>(_hero->_y));
    addChild(tip, ZORDER_OBJECT_EFFECT);
    tip->runAction(engine::sequence({engine::moveBy(0.5, {0, 80}), engine::removeFromParent()}));
}

// Plays a centred effect once and then calls func. An unknown type or an effect that cannot play
// calls func straight away, because the opening and the boss intro wait on it to go on.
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
        self->removeFromParent();
        if (func) func();
    });
    if (!effect->play(info->movement, engine::PlayMode::Once)) {
        // A missing effect file must not hold the battle up.
        engine::log("[GameLayer:showArmatureEffect]: cannot play", type);
        effect->removeFromParent();
        if (func) func();
        return;
    }
    // The particles start 0.3 seconds into the animation; the weak pointer covers a layer that
    // goes away in between.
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

// ---- The level-goal tip --------------------------------------------------------------------

void GameLayer::showLevelGoalTip() {
    auto tip = engine::makeRef<TaskTip>();
    addChild(tip, 10);
    tip->runAction(engine::sequence({engine::delay(kGoalTipTime), engine::removeFromParent()}));
}
