// The battle's director: owns the object pool and the six object lists, updates them in a fixed
// order each frame, plays at most one queued pickup sound a frame, tests one pair of lists a
// frame for collisions in rotation, and runs the clock.
//
// Contract:
// - g_gameLayer is this layer from its construction until the battle scene exits.
// - The pool is made when the layer enters and emptied when it exits.
// - Lists accept insertion and removal while they are walked; an object taken off a list goes
//   back to the pool at once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/level/LevelScript.h"
#include "engine/action/Action.h"
#include "engine/render/Animation.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "objects/ObjectList.h"

class Enemy;
class Hero;
class Object;
class Fighter;
class ObjectPool;
class Victory;

class GameLayer : public engine::Layer {
public:
    GameLayer();
    ~GameLayer() override;

    void onEnter() override;
    void onExit() override;

    // One frame of the director.
    void update(double dt);
    void updateObjects(double dt);
    void updateObject(double dt, ObjectList& list);
    void playMusic();
    void collisionCheck();
    void checkList(ObjectList& list1, ObjectList& list2);
    void tick(double dt);

    // Pause() stops the battle: the pause flag goes on (the HUD's drag then neither starts nor
    // moves), the scene's per-frame callback is dropped and the music pauses; Resume() undoes
    // all three. Node actions and global timers go on meanwhile.
    void Pause();
    void Resume();
    // ---- The HUD's tools (GameLayerTools.cpp) ----
    // The kill bomb: the hero cannot be hurt from the press until the "Kill" animation ends;
    // from its "Hurt" event on, every KILL_DAMAGE_TIME seconds every set-up enemy takes the
    // hero's damage times its rate, and one killed where the collision pass could hit it dies
    // as by a hit. The scene shakes meanwhile. Presses may overlap; each has its own timer.
    void onKill();
    // The shield, unless a conversion runs: every enemy bullet and laser is forced out and
    // becomes a blue jewel where it was, preNum jewels every 1/60 s; a shockwave at the hero.
    void onProtect();
    // One damage tick of the kill bomb.
    void killDamageTick();

    // The bullet list of an owner type (hero or enemy).
    ObjectList& bulletList(int ownerType);
    // The enemy not off screen with the smallest x (the first met on a tie), or nullptr.
    Object* getMinXEnemy();
    // An enemy not off screen chosen with equal chance, or nullptr.
    Object* getRandomEnemy();

    // ---- The battle's end (GameLayerEnd.cpp) ----
    // Battle reports from the objects.
    void showDamage(Fighter* fighter, double damage, double x, double y);
    void onHeroDamage();
    void onEnemyRecycle();
    // The hero's hit points reached 0: it stops firing, leaves the screen to the left and
    // takes part in no collision until it is revived.
    void onHeroDie();
    // An enemy died (after its drops): one kill counted, the enemy no longer collides.
    void onEnemyCollisionDie(Enemy* enemy);
    // The revive pack was granted: the hero comes back with full hit points at fire-power
    // level 4, blinking harmlessly for REVIVI_BLINK_TIME seconds.
    void onHeroRevive();
    // Ends the battle; success true for a win. Runs once per battle. Its end step makes the
    // result popup (victory) on the running scene.
    void gameOver(bool success);

    // ---- Level start, waves, effects and tips (GameLayerLevel.cpp) ----
    // Run by onEnter once the pool exists: the script, the hero and the opening show. Without
    // a data manager (a bare battle in tests) they do nothing.
    void initLevel();
    void initHero();
    void openShow();
    // Starts wave _curWave + 1: stops the running branch group, then places the main group
    // (a boss wave first clears the screen and plays the warning).
    void createNextEnemy();
    // Places a group on its formation's slots; entries beyond the slots make nothing. The i-th
    // entry's enemy is set up 0.1 x (i - 1) s after placement.
    void createEnemy(const WaveGroup& group);
    // Flags every tool, non-boss enemy and non-laser bullet for removal at its next update.
    void cleanScreen();
    // A sprite playing a frame animation once at `at` in `parent`, then gone; the sprites are
    // the layer's, reused once they have played. nullptr when the animation has no frames.
    engine::Node* playOneShot(engine::Node& parent, const std::string& name,
                              const engine::RefPtr<engine::Animation>& animation, engine::Vec2 at,
                              int z);
    // The pickup tip of a tool key ("kill", "protect", "upgrade") at the hero.
    void showTip(const std::string& type);
    // A full-screen effect by key ("violent", "warning", "task_start", "task_finish",
    // "task_failed"), played once; `func` runs when it has finished (at once when the effect
    // cannot play, so a missing file never holds the battle up).
    void showArmatureEffect(const std::string& type, std::function<void()> func = {});

    bool _pause = false;
    bool _gameOver = false;
    bool _bossDying = false;
    bool _sceneShaking = false;
    const LevelScript* _levelInfo = nullptr;  // the level's script
    int _totalWave = 0;
    int _curWave = 0;
    engine::SchedulerHandle _branchHandler = 0;  // repeating timer of the branch group
    engine::ActionHandle _branchAction = 0;      // pending first placement of the branch group
    bool _bossIntro = false;  // a boss wave's screen clearing and warning are running

    std::unique_ptr<ObjectPool> _objectPool;
    ObjectList _enemyList;
    ObjectList _enemyBulletList;
    ObjectList _heroList;
    ObjectList _heroBulletList;
    ObjectList _itemList;
    ObjectList _toolList;
    Hero* _hero = nullptr;
    int _frameCounter = 0;
    std::vector<int> _MusicStar;

    // One press of the kill bomb, from the press to the end of its animation: its damage timer
    // and shake, from the "Hurt" event on.
    struct KillPress {
        int id = 0;
        engine::SchedulerHandle timer = 0;
        engine::ActionHandle shake = 0;
        engine::WeakPtr<engine::Scene> scene;
    };
    // The running kill bombs and the shield's conversion (idle: no handler, curNum 0); the
    // recorded bullet positions are reused from one conversion to the next.
    std::vector<KillPress> _killPresses;
    engine::SchedulerHandle jewelHandler = 0;
    int curNum = 0;
    int preNum = 5;
    std::vector<double> _jewelX;
    std::vector<double> _jewelY;
    // The result popup once the battle's end step has made it (it belongs to the scene).
    engine::WeakPtr<Victory> victory;

private:
    // Makes the battle pool's armatures for the level's enemies (their auras, their pickups'
    // pictures) and the hit effects before play.
    void prepareLevelLooks();
    void stopBranch();
    void startBranch(const WaveGroup& branch);
    void onBossWarningEnd(const Wave& wave, const EnemyEntry& boss);
    void onOpenShowEnd();
    Enemy* placeEnemy(const EnemyEntry& entry, double x, double y, double setupDelay);
    void winTest();
    void bossDeath(Enemy* boss);
    // Marks one or two on-screen ordinary enemies that have no mark yet.
    void fixEnemy();
    void showExplode(double x, double y);
    void showLevelGoalTip();
    // The end step of game over: the result popup, modal over the battle.
    void showResult(bool success);
    KillPress* killPress(int id);
    void onKillHurt(int id);
    void endKill(int id);
    void makeShieldJewels();
    void stopShield();
    // Cancels every kill-bomb damage timer and the shield's conversion.
    void stopTools();

    // Effects shown again and again (damage numbers, hit flashes, explosions): a node and the
    // action it plays, which ends by taking the node off the layer; free once it is off.
    struct ReusedEffect {
        engine::RefPtr<engine::Node> node;
        engine::RefPtr<engine::Action> action;
    };
    // The clearing of a fighter's damage-number flag once its flash has played; free once its
    // action is no longer held by the layer.
    struct HurtReset {
        engine::WeakPtr<engine::Node> fighter;
        engine::RefPtr<engine::Action> action;
    };
    // A free effect of the list (its node's actions stopped), or nullptr.
    static ReusedEffect* freeEffect(std::vector<ReusedEffect>& list);
    // A new free sprite playing the animation once, appended to the list: on `frame`, or on
    // the animation's first frame when there is none.
    static ReusedEffect* makeOneShot(std::vector<ReusedEffect>& list,
                                     const engine::RefPtr<engine::Animation>& animation,
                                     const std::string* frame);
    // Plays a free sprite of the list (made when there is none) at `at` in `parent`.
    static engine::Node* playFromList(std::vector<ReusedEffect>& list,
                                      const engine::RefPtr<engine::Animation>& animation,
                                      const std::string* frame, engine::Node& parent,
                                      engine::Vec2 at, int z);
    // Makes free one-shot sprites of a named animation until there are `count`.
    void prepareOneShots(const std::string& name, size_t count);
    ReusedEffect* makeDamageNumber();
    HurtReset* makeHurtReset(double seconds);
    // Makes the hit effects for that many fighters hit at once, and a boss death's explosions,
    // before play.
    void prepareEffects(size_t fighters);
    void showDamageNumber(int shown, double x, double y);
    void resetHurtEffectAfter(Fighter* fighter, double seconds);

    std::vector<ReusedEffect> _damageNumbers;
    std::vector<ReusedEffect> _hurtFlashes;
    std::vector<ReusedEffect> _explosions;
    std::map<std::string, std::vector<ReusedEffect>, std::less<>> _oneShots;  // by animation
    std::vector<std::unique_ptr<HurtReset>> _hurtResets;
    engine::RefPtr<engine::Action> _shake;  // the hit shake of the scene, run again and again
    std::vector<Object*> _candidates;  // reused by getRandomEnemy
    int _nextKillPress = 0;
};

inline GameLayer* g_gameLayer = nullptr;
