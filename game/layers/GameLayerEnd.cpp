// The battle's end: kills with their marks and explosions, a boss's slow-motion death, the
// hit shake and damage numbers, the wave's end and the last-wave win test, the hero's death and
// revive, and game over with its fly-out and the result popup.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DataManager.h"
#include "Global.h"
#include "SoundManager.h"
#include "data/BattleAnimationSet.h"
#include "engine/action/Actions.h"
#include "engine/action/FrameActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Animation.h"
#include "engine/scene/DigitLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "objects/Enemy.h"
#include "objects/Hero.h"
#include "ui/Victory.h"
#include "util/ShowGiftPackage.h"

namespace {

// Seconds between the test in winTest and its verdict; a hero whose hit points run out in that
// time does not win by it.
constexpr double kWinDelay = 0.1;

engine::Size screenSize() { return engine::Director::get().visibleSize(); }

// A battle effect: its first frame and its animation, usable when both are there.
struct BattleEffect {
    const BattleAnimation* info = nullptr;
    engine::RefPtr<engine::Animation> animation;
    // Callers read info->frame and the animation's frames without further checks, so they must
    // test this first.
    explicit operator bool() const { return info && animation && !animation->frames().empty(); }
};

BattleEffect battleEffect(const char* name) {
    return {BattleAnimationSet::find(name), engine::AnimationStore::instance().get(name)};
}

}  // namespace

// Only an empty enemy list counts, so an enemy must be off the list before its recycling is
// reported; updateObject and checkList both remove first. With _totalWave 3, clearing wave 2
// starts the next wave and clearing wave 3 goes to winTest.
void GameLayer::onEnemyRecycle() {
    if (!_levelInfo || !_enemyList.empty()) return;
    // The screen clearing before a boss wave's main group must not end that wave.
    if (_bossIntro) return;
    if (_curWave == _totalWave)
        winTest();
    else if (!_gameOver)
        createNextEnemy();
}

// Nothing is decided while a boss is still exploding; the boss's last explosion clears _bossDying
// before the boss is forced out, so a later report gets through. The battle may also end during
// the delay, so _gameOver is tested again when it is over.
void GameLayer::winTest() {
    if (_bossDying || _gameOver) return;
    engine::WeakPtr<GameLayer> self(this);
    runAction(engine::sequence({engine::delay(kWinDelay), engine::call([self] {
                                    GameLayer* layer = self.get();
                                    if (!layer || layer->_gameOver) return;
                                    // A dead hero wins nothing here, and the test is not repeated
                                    // by itself; onHeroRevive makes it again.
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
        _hero->_hurtable = false;
    }
    // cleanScreen only flags objects for their next update, so this is set before they leave. When
    // the enemy list then empties, onEnemyRecycle starts no new wave. It also makes a second call
    // return at the top.
    _gameOver = true;
    if (g_controlLayer) g_controlLayer->_touchable = false;
    if (success && g_sm) g_sm->playSound("mission_complete");
    engine::WeakPtr<GameLayer> self(this);
    // Both endings share this step: a loss runs it right after the banner, a win after the hero's
    // flight. It gives back the _hurtable flag taken above.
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
        // Without a win, or without a hero to fly out, the result follows the banner directly.
        if (!success || !hero) {
            endStep();
            return;
        }
        // The hero waits 1 s, then flies for 2 s to one and a half screen widths: on a screen 1280
        // wide that is x 1920, well past the right edge. The popup thus comes 3 s after the
        // banner. The height is read when the sequence is built.
        hero->runAction(engine::sequence(
            {engine::delay(1), engine::call([hero] { hero->playMovement("Sprint", true); }),
             engine::moveTo(2, {1.5f * screenSize().width, hero->positionY()}),
             engine::call(endStep)}));
    });
}

void GameLayer::onHeroDie() {
    if (!_hero) return;
    _hero->stopFire();
    // Half a screen to the left of the edge: x -640 on a screen 1280 wide.
    _hero->setPosition(-screenSize().width / 2, screenSize().height / 2);
    _hero->_collisionable = false;
    // The battle is paused before the package opens, so no frame update runs while the player
    // chooses.
    Pause();
    // Accepting revives the hero and resumes; closing resumes and ends the battle as lost.
    ShowGiftPackage(15);
}

void GameLayer::onHeroRevive() {
    Hero* hero = _hero;
    if (!hero) return;
    // Hit points come back first, because the win test started at the end of this method counts
    // only a hero with more than 0.
    hero->_hp = hero->_maxHp;
    // The hero becomes collidable again below but cannot be hurt until the blink ends, when the
    // action's last step turns _hurtable back on.
    hero->_hurtable = false;
    hero->upgradeLevel(4, true);
    hero->_collisionable = true;
    hero->startFire();
    if (g_controlLayer) g_controlLayer->updateHp(100);
    hero->setPosition(hero->_width, screenSize().height / 2);
    hero->runAction(engine::sequence(
        {engine::blink(REVIVI_BLINK_TIME, 50), engine::call([hero] { hero->_hurtable = true; })}));
    // The last wave may have emptied while the hero was dead; its win test found no living
    // hero then, so it is made again now.
    if (_levelInfo && _curWave == _totalWave && _enemyList.empty() && !_bossIntro) winTest();
}

// The kill is counted before the null test, so a call without an enemy still counts one. The enemy
// is not taken off its list here. A boss goes its own way because its death is spread over several
// explosions, while an ordinary enemy gets one sound and one explosion at once.
void GameLayer::onEnemyCollisionDie(Enemy* enemy) {
    if (g_dm) ++g_dm->_runTime.enemy;
    if (!enemy) return;
    enemy->_collisionable = false;
    fixEnemy();
    if (enemy->_objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS) {
        bossDeath(enemy);
        return;
    }
    if (g_sm) g_sm->playSound("boom_s");
    showExplode(enemy->_x, enemy->_y);
}

void GameLayer::fixEnemy() {
    // Both bounds can come up, so one or two enemies are marked, the first suitable ones in list
    // order. If fewer qualify, fewer are marked.
    int count = engine::Random::shared().nextInt(1, 2);
    _enemyList.forEach([&](Object* o) {
        // forEach cannot be left early, so the rest of the walk does nothing once the count is
        // used up.
        if (count <= 0) return;
        // The cast relies on _enemyList holding nothing but Enemy objects.
        auto* e = static_cast<Enemy*>(o);
        if (e->_fixEffect || e->outOfScreen() || e->_objectSubType == OBJECT_SUBTYPE_ENEMY_BOSS)
            return;
        e->fix();
        --count;
    });
}

void GameLayer::showExplode(double x, double y) {
    const BattleEffect explode = battleEffect("explode");
    // Without the picture or the animation nothing is shown, and the death goes on regardless.
    if (!explode) return;
    // Every kill explodes: the sprites and their actions are reused.
    playFromList(_explosions, explode.animation, &explode.info->frame, *this,
                 {static_cast<float>(x), static_cast<float>(y)}, ZORDER_OBJECT_EFFECT);
}

GameLayer::ReusedEffect* GameLayer::freeEffect(std::vector<ReusedEffect>& list) {
    for (ReusedEffect& e : list) {
        // A node without a parent has finished playing, since its action ends by taking it off, or
        // has lost its parent early. In the second case the action may still be held, so it is
        // stopped before it can be run again. The pointer returned points into the vector and is
        // good only until the list grows.
        if (e.node->parent()) continue;
        e.node->stopAllActions();
        return &e;
    }
    return nullptr;
}

// The animation must have at least one frame, which the callers check, because front() is read
// when `frame` is null. The returned pointer is lost when another effect is appended.
GameLayer::ReusedEffect* GameLayer::makeOneShot(std::vector<ReusedEffect>& list,
                                                const engine::RefPtr<engine::Animation>& animation,
                                                const std::string* frame) {
    engine::RefPtr<engine::Sprite> sprite =
        frame ? engine::Sprite::create(*frame)
              : engine::Sprite::createWithFrame(animation->frames().front());
    list.push_back({std::move(sprite),
                    engine::sequence({engine::animate(animation), engine::removeFromParent()})});
    // The removal at the end of the sequence is what makes the sprite free again, so a changed
    // sequence must keep it last.
    return &list.back();
}

engine::Node* GameLayer::playFromList(std::vector<ReusedEffect>& list,
                                      const engine::RefPtr<engine::Animation>& animation,
                                      const std::string* frame, engine::Node& parent,
                                      engine::Vec2 at, int z) {
    // Reuse depends on this order: a free effect's action is idle, so the same action object can
    // run again on the same node. The list keeps the node and hands it to a later call, so callers
    // should treat the returned pointer as short-lived.
    ReusedEffect* effect = freeEffect(list);
    if (!effect) effect = makeOneShot(list, animation, frame);
    effect->node->setPosition(at);
    parent.addChild(effect->node, z);
    effect->node->runAction(effect->action);
    return effect->node.get();
}

engine::Node* GameLayer::playOneShot(engine::Node& parent, const std::string& name,
                                     const engine::RefPtr<engine::Animation>& animation,
                                     engine::Vec2 at, int z) {
    if (!animation || animation->frames().empty()) return nullptr;
    // Sprites are kept by name because a reused one plays the animation it was made with, not the
    // one passed in. A name must therefore always come with the same animation.
    auto it = _oneShots.find(name);
    if (it == _oneShots.end()) it = _oneShots.emplace(name, std::vector<ReusedEffect>{}).first;
    return playFromList(it->second, animation, nullptr, parent, at, z);
}

void GameLayer::prepareOneShots(const std::string& name, size_t count) {
    auto animation = engine::AnimationStore::instance().get(name);
    if (!animation || animation->frames().empty()) return;
    // Sprites already in the list count towards `count`, busy or not: with one there and a count
    // of 4, three are made.
    std::vector<ReusedEffect>& list = _oneShots[name];
    list.reserve(count);
    while (list.size() < count) makeOneShot(list, animation, nullptr);
}

// One number, one flash and one reset per fighter are enough to start with, as _hurtEffect lets a
// fighter show only one at a time. Later calls only top the lists up.
void GameLayer::prepareEffects(size_t fighters) {
    _damageNumbers.reserve(fighters);
    while (_damageNumbers.size() < fighters) makeDamageNumber();
    if (const BattleEffect hurt = battleEffect("hurt")) {
        _hurtFlashes.reserve(fighters);
        while (_hurtFlashes.size() < fighters)
            makeOneShot(_hurtFlashes, hurt.animation, &hurt.info->frame);
        // The resets are made with the flash's own duration, because resetHurtEffectAfter reuses
        // only a reset of exactly the length asked for.
        _hurtResets.reserve(fighters);
        while (_hurtResets.size() < fighters) makeHurtReset(hurt.animation->duration());
    }
    if (const BattleEffect explode = battleEffect("explode")) {
        // A boss's death sets off eight at once.
        constexpr size_t kExplosions = 8;
        _explosions.reserve(kExplosions);
        while (_explosions.size() < kExplosions)
            makeOneShot(_explosions, explode.animation, &explode.info->frame);
    }
}

void GameLayer::bossDeath(Enemy* boss) {
    boss->_hurtable = false;
    if (_hero) _hero->_hurtable = false;
    // Holds winTest back until the last explosion, even if the enemy list empties before that.
    _bossDying = true;
    if (g_sm) g_sm->playSound("boom_l");
    if (g_controlLayer) g_controlLayer->hideBossHpBar();
    auto& director = engine::Director::get();
    director.setTimeScale(0.2f);
    if (g_sm) g_sm->stopBackgroundMusic();
    // The reset runs on the scene, not on the boss, because the boss is forced out at 0.525 s of
    // scaled time, before the 0.6 s are over, and an action on it could be lost with it.
    if (engine::Scene* scene = director.runningScene()) {
        // 0.6 s of scaled time: 3 s of real time.
        scene->runAction(engine::sequence({engine::delay(0.6), engine::call([] {
                                               engine::Director::get().setTimeScale(1);
                                               if (g_sm) g_sm->playBackgroundMusic("bgm_menu");
                                           })}));
    }
    auto& random = engine::Random::shared();
    // A size below 1 would turn to 0 and give nextInt an upper bound under its lower one; max
    // keeps the range at 1 to 1 or more.
    const int width = std::max(1, static_cast<int>(boss->_width));
    const int height = std::max(1, static_cast<int>(boss->_height));
    engine::WeakPtr<GameLayer> self(this);
    // Eight separate sequences start together with delays 0, 0.075 and so on up to 0.525 s. At
    // time scale 0.2 that is one explosion every 0.375 s of real time, the last after about 2.6 s.
    for (int i = 1; i <= 8; ++i) {
        const int x = random.nextInt(1, width);
        const int y = random.nextInt(1, height);
        const bool last = i == 8;
        boss->runAction(engine::sequence(
            {engine::delay(0.075 * (i - 1)), engine::call([self, boss, x, y, last] {
                 GameLayer* layer = self.get();
                 if (!layer) return;
                 if (g_sm) g_sm->playSound("boom_s");
                 // The random offset counts from the lower left corner of the boss: at _x 600 and
                 // width 200, an x of 50 gives 550. The position is read when the explosion goes
                 // off, so it follows a moving boss.
                 layer->showExplode(boss->_x - boss->_width / 2 + x,
                                    boss->_y - boss->_height / 2 + y);
                 if (!last) return;
                 // The flag must drop before the boss leaves; otherwise the report of an empty
                 // list would be turned away by winTest and the last wave would not end.
                 layer->_bossDying = false;
                 boss->forceRemove();
                 layer->cleanScreen();
             })}));
    }
}

// Hits during a running shake are ignored. The shake goes out by 20, 5 and back by the same
// amount, so the scene ends where it began, after 0.33 s. Its last step clears the flag; without
// that no later hit would shake the scene.
void GameLayer::onHeroDamage() {
    if (_sceneShaking) return;
    engine::Scene* scene = engine::Director::get().runningScene();
    if (!scene) return;
    _sceneShaking = true;
    // Every hit on the hero shakes the scene: the shake is made once and run again.
    if (!_shake || _shake->inUse()) {
        engine::WeakPtr<GameLayer> self(this);
        _shake = engine::sequence({engine::moveBy(0.03, {20, 5}),
                                   engine::elasticOut(engine::moveBy(0.3, {-20, -5}), 0.05f),
                                   engine::call([self] {
                                       if (GameLayer* layer = self.get())
                                           layer->_sceneShaking = false;
                                   })});
    }
    scene->runAction(_shake);
}

void GameLayer::showDamage(Fighter* fighter, double damage, double x, double y) {
    // While the flag is up, further hits on this fighter show neither number nor flash; the reset
    // started below lowers it.
    if (!fighter || fighter->_hurtEffect) return;
    fighter->_hurtEffect = true;
    // The number shown strays from the damage by up to a tenth, rounded up: damage 95 gives n 10
    // and a number from 85 to 105. Only the display varies. Damage of 0 leaves n at 0 and skips
    // the draw, and the max below turns a negative result into 0.
    const int n = static_cast<int>(std::ceil(damage / 10));
    const int shown =
        static_cast<int>(std::ceil(damage)) + (n > 0 ? engine::Random::shared().nextInt(-n, n) : 0);
    showDamageNumber(std::max(0, shown), x, y);

    const BattleEffect hurt = battleEffect("hurt");
    if (!hurt) {
        // Without the flash the number still shows at most once a second.
        resetHurtEffectAfter(fighter, 1);
        return;
    }
    playFromList(_hurtFlashes, hurt.animation, &hurt.info->frame, *this,
                 {static_cast<float>(x + 40), static_cast<float>(y)}, ZORDER_OBJECT_EFFECT);
    // The reset runs on the director so that it comes even when the flash is gone early.
    resetHurtEffectAfter(fighter, hurt.animation->duration());
}

// Hits come many times a second: the numbers, flashes and resets are reused, so that a hit
// allocates nothing once the battle has made enough of them.
GameLayer::ReusedEffect* GameLayer::makeDamageNumber() {
    auto label = engine::DigitLabel::create("", "res/ui/num/run_damage_number.png", 32, 41, '0');
    label->setAnchorPoint({0.5f, 1});
    label->setCascadeOpacity(true);
    // The number climbs 50 in 0.2 s, then another 50 in the next 0.2 s while it fades, and then
    // leaves the layer, which makes it free.
    auto rise = engine::easeIn(engine::moveBy(0.2, {0, 50}), 2);
    auto riseAndFade = engine::parallel(
        {engine::easeIn(engine::moveBy(0.2, {0, 50}), 2), engine::fadeOut(0.2)});
    _damageNumbers.push_back(
        {label, engine::sequence({rise, riseAndFade, engine::removeFromParent()})});
    return &_damageNumbers.back();
}

void GameLayer::showDamageNumber(int shown, double x, double y) {
    ReusedEffect* effect = freeEffect(_damageNumbers);
    if (!effect) effect = makeDamageNumber();
    // Every node in _damageNumbers comes from makeDamageNumber, so the cast holds; no other kind
    // of node may be put in this list.
    auto* label = static_cast<engine::DigitLabel*>(effect->node.get());
    // The longest 32-bit int, -2147483648, takes 11 characters and the terminator, so 16 are
    // enough.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", shown);
    label->setString(digits);
    // The last showing left the label faded out and 100 higher, so opacity and position are both
    // set anew before the action runs.
    label->setOpacity(255);
    label->setPosition(static_cast<float>(x), static_cast<float>(y));
    addChild(effect->node, ZORDER_OBJECT_EFFECT);
    label->runAction(effect->action);
}

GameLayer::HurtReset* GameLayer::makeHurtReset(double seconds) {
    // Each reset is allocated on its own because its action keeps the raw pointer r: the address
    // stays the same when the vector grows, which it would not for resets stored by value.
    auto made = std::make_unique<HurtReset>();
    HurtReset* r = made.get();
    made->action = engine::sequence({engine::delay(seconds), engine::call([r] {
                                         // The fighter is held weakly, so one that has been
                                         // destroyed in the meantime is skipped.
                                         if (auto* f = static_cast<Fighter*>(r->fighter.get()))
                                             f->_hurtEffect = false;
                                         r->fighter = nullptr;
                                     })});
    _hurtResets.push_back(std::move(made));
    return r;
}

void GameLayer::resetHurtEffectAfter(Fighter* fighter, double seconds) {
    HurtReset* reset = nullptr;
    for (auto& r : _hurtResets) {
        // Comparing doubles for equality works here because the duration comes from the same
        // seconds value the reset was made with. A 1 s reset is thus never used for a flash of
        // another length.
        if (!r->action->inUse() && r->action->duration() == seconds) {
            reset = r.get();
            break;
        }
    }
    if (!reset) reset = makeHurtReset(seconds);
    // The fighter is set before the action starts, since the action's last step reads it and then
    // clears it for the next use.
    reset->fighter = fighter;
    runAction(reset->action);
}

void GameLayer::showResult(bool success) {
    engine::Scene* scene = engine::Director::get().runningScene();
    // Without a running scene no popup is made and `victory` stays as it was.
    if (!scene) return;
    auto popup = Victory::create(engine::Json{{"success", success}});
    victory = popup.get();
    // The popup hangs on the scene rather than on this layer, and `victory` is only a weak pointer
    // to it, so the scene's hold keeps it alive once this method returns.
    scene->addChild(popup, 100);
    popup->showModal(true, true);
}
