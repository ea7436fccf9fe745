// An enemy fighter of a wave: a level bar over ordinary enemies, crash damage, death drops
// (one tool and a set of jewels), the boss's anger at half health, a visual aura mark, and the
// report of its return to the pool, which drives the waves.
//
// Contract:
// - The director takes the enemy from the pool, places it, gives it its tracks, angry tracks
//   (`_trackAngry`, switched off) and path (`_pathAngry` too) and calls init() a little later;
//   init() keeps what was given before it.
// - onCollision() answers true when a contact killed an ordinary enemy; a dead boss stays until
//   the director removes it. Every death runs onCollisionDie(): drops, then the director.
// - onAngry() runs once per boss life. With angry tracks or an angry path, the boss stops
//   firing and colliding, moves in 1 s to mid-height, and then fires its angry tracks, flies
//   its angry path and collides again; a boss that died meanwhile stays as it is.
// - onRecycle() resets the enemy (its pending actions, effects and aura included) before it
//   tells the director, and touches nothing after: the director may hand this very object to
//   the next wave from inside that call.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "objects/Fighter.h"
#include "util/HpBar.h"

class Enemy : public Fighter {
public:
    // The anger's effects: lightning and sparks at this many points, one after another.
    static constexpr int kAngryEffectPoints = 10;

    Enemy();

    void initEnemy();
    void init(const FighterInitParam& param) override;
    // init(param) after `delay` seconds, as a node action of the enemy (so recycling drops it);
    // it replaces a set-up still waiting.
    void initAfter(double delay, const FighterInitParam& param);
    bool update(double dt) override;
    bool onCollision(Object* other) override;
    void onRecycle() override;
    // The boss's anger at half health (once per life).
    virtual void onAngry();
    // Death drops and the director's death handling.
    void onCollisionDie();
    // The aura mark (visual only), kept until the enemy returns to the pool.
    void fix();
    // The enemy's own level bar shows the remaining health.
    void setHpPercent(double percent);

    engine::RefPtr<HpBar> _hpBar;
    double _cdamage = 0;
    std::string _drop;
    std::string _jewel;
    int _level = 1;  // the number on the level bar
    engine::RefPtr<engine::Node> _fixEffect;
    bool _angry = false;
    const MovePath* _pathAngry = nullptr;
    std::vector<std::string> _trackAngry;

    // The anger's last step, when its move to mid-height has ended.
    void endAngry();

private:
    // A frame animation of the battle's set played once at a point of the enemy, then removed.
    void playEffect(const char* animation, engine::Vec2 at);

    // The anger's effect sprites still on the enemy.
    std::vector<engine::WeakPtr<engine::Node>> _effects;
    // The pending set-up of initAfter, reused by every spawn of this object.
    engine::RefPtr<engine::Call> _setup;
    engine::ActionHandle _setupHandle = 0;
    FighterInitParam _setupParam;
    // The anger's effect steps, their points and its move, reused by every anger.
    std::array<engine::RefPtr<engine::Call>, kAngryEffectPoints> _angerSteps;
    std::array<engine::Vec2, kAngryEffectPoints> _angerPoints{};
    engine::RefPtr<engine::Action> _angerMove;
};
