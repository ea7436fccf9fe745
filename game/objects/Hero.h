// The player's fighter: fire-power levels 1 to 4 with their main and wing tracks, up to four
// wings circling behind it on an ellipse, a timed violent mode at level 4, the equipped weapon
// and armour, pickups, and the report of its death to the director.
//
// Contract:
// - init() runs once per battle, right after the director takes the hero from the pool. It
//   compiles every level's tracks (all running), builds the wings, adds the equipment and ends
//   at level 1 with only the level-1 tracks running, not firing, `_init` set. A resource whose
//   track lists stop short ends the set-up there (logged): the hero then keeps `_init` false
//   and takes part in no collision.
// - The hero never moves by itself and is never removed by the frame loop or a collision: the
//   director moves it by actions and the drag sets its position and turns its wings.
// - Death (a hit that brings the hit points to 0) is reported to the director once per life.
// - Wings are child nodes of the hero; their shoot positions "wingpos1".."wingpos4" are held
//   by the wings and always equal the wings' positions.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "objects/Fighter.h"

struct EquipmentRow;

// One escort wing: a child node of the hero holding the wing's skeleton, its angle on the
// ellipse, its shoot position and its own copies of the wing tracks per level.
class HeroWing : public engine::Node {
public:
    double radian = 0;    // angle on the ellipse, anticlockwise, 0 pointing right
    std::string gunName;  // "wingpos" followed by the wing's number
    std::array<std::vector<std::string>, 4> trackIDs;  // per level 1 to 4
    bool visible = false;
    ShootPoint pos;  // the shoot position `gunName`, in the hero's coordinates
};

class Hero : public Fighter {
public:
    static constexpr int MAX_UPGRADE_LEVEL = 4;

    Hero();

    void initHero();
    void init(const FighterInitParam& param) override;
    bool update(double dt) override;
    bool onCollision(Object* other) override;
    // Plays the `shoot` movement looped while firing and `default` otherwise.
    void startFire() override;
    void stopFire() override;

    // Changes the fire-power level by `level` (a signed step) within 1 to 4; nothing happens
    // while the hero is not firing unless `force` is set.
    void upgradeLevel(int level = 0, bool force = false);
    // Turns the shown wings by `offsetY` degrees (the drag's vertical step).
    void updateWing(double offsetY);
    // Shows or hides the skeleton's "Wing1".."Wing4" bones.
    void setWingVisible(bool visible);

    int _curUpgradeLevel = 0;
    double _upgradeTimer = 0;
    std::array<std::vector<std::string>, 4> _trackIds;  // main track ids per level
    std::vector<engine::RefPtr<HeroWing>> _wingList;
    engine::Vec2 _centre{0, 0};
    double _shortHalfAxis = 0;
    double _longHalfAxis = 0;
    engine::Vec2 _gunOffset{0, 0};

protected:
    engine::Vec2 gunOffset() const override { return _gunOffset; }

private:
    // The set-up's steps. The track adders return false (logged) when the resource's track
    // lists stop short, which ends the set-up.
    bool addMainTracks(const FighterResource& res);
    bool addWings(const FighterResource& res, const std::string& wingResId);
    bool addWingTracks(HeroWing& wing, int number, const FighterResource& res);
    // The weapon's and armour's pictures, gun offset and bonuses over the base hp and attack.
    void addEquipment(double hp, double atk);
    // Puts a wing at its angle's point of the ellipse, its shoot position with it.
    void placeWing(HeroWing& wing) const;
    // The equipped weapon's or armour's row at its owned level, or nullptr (logged).
    const EquipmentRow* equipped(bool weapon) const;
    // Shows an equipment picture on a bone of the skeleton.
    void showOnBone(const std::string& boneName, const std::string& frameName);
    // Damage from a contact; reports the death of a living hero.
    void takeDamage(double damage);
};
