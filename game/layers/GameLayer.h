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
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "objects/ObjectList.h"

class Enemy;
class Hero;
class Object;
class Fighter;
class ObjectPool;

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

    // The bullet list of an owner type (hero or enemy).
    ObjectList& bulletList(int ownerType);
    // The enemy not off screen with the smallest x (the first met on a tie), or nullptr.
    Object* getMinXEnemy();
    // An enemy not off screen chosen with equal chance, or nullptr.
    Object* getRandomEnemy();

    // Battle reports from the objects.
    void showDamage(Fighter* fighter, double damage, double x, double y);
    void onHeroDamage();
    void onEnemyRecycle();
    // The pickup tip of a tool key ("kill", "protect", "upgrade") at the hero.
    void showTip(const std::string& type);
    // A full-screen effect by key, played once; `func` runs when it has finished.
    void showArmatureEffect(const std::string& type, std::function<void()> func = {});
    // The hero's hit points reached 0: it stops firing, leaves the screen to the left and
    // takes part in no collision until it is revived.
    void onHeroDie();
    // An enemy died (after its drops): one kill counted, the enemy no longer collides.
    void onEnemyCollisionDie(Enemy* enemy);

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

private:
    std::vector<Object*> _candidates;  // reused by getRandomEnemy
};

inline GameLayer* g_gameLayer = nullptr;
