// The hero's set-up, fire-power levels, wings, violent mode, pickups and damage.
#include "objects/Hero.h"

#include <cmath>

#include "DataManager.h"
#include "SoundManager.h"
#include "config/PlayerRecord.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/render/FrameCache.h"
#include "engine/skeleton/Armature.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "objects/Bullet.h"
#include "objects/Enemy.h"
#include "objects/Laser.h"

namespace {

constexpr double kDegToRad = M_PI / 180.0;

// numbered("wingpos", 2) gives "wingpos2"; the same joining names the bones and each wing's track
// keys.
std::string numbered(const std::string& text, int n) { return text + std::to_string(n); }

std::string number(double v) {
    // Whole numbers print without a fraction, as the tables give them.
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    // A fractional value prints with six decimals: 12.5 gives "12.500000".
    return std::to_string(v);
}

}  // namespace

Hero::Hero() { initHero(); }

void Hero::initHero() { _objectType = OBJECT_TYPE_HERO; }

// The node position and wing.pos are written together. Fighter holds the address of wing.pos as a
// shoot position, so moving the node alone would leave the wing's bullets starting from its old
// place.
void Hero::placeWing(HeroWing& wing) const {
    wing.pos.x = _centre.x + _shortHalfAxis * std::cos(wing.radian);
    wing.pos.y = _centre.y + _longHalfAxis * std::sin(wing.radian);
    wing.setPosition(static_cast<float>(wing.pos.x), static_cast<float>(wing.pos.y));
}

void Hero::init(const FighterInitParam& param) {
    // The base set-up comes first: the ellipse below is derived from the box size, and the
    // equipment pictures need the skeleton.
    Fighter::init(param);
    // A second set-up of the same object starts without the first one's wings.
    for (auto& wing : _wingList) wing->removeFromParent();
    _wingList.clear();
    // The id lists only grow in addMainTracks(), so ids from an earlier set-up would otherwise be
    // switched along with the new ones.
    for (auto& ids : _trackIds) ids.clear();
    _curUpgradeLevel = 0;
    _upgradeTimer = 0;
    _gunOffset = {0, 0};

    const FighterResource* res = param.res;
    if (!res || !addMainTracks(*res)) return;

    // The ellipse lies in the hero's own coordinates, centred one width to its left. With a width
    // of 90 and a height of 40 the centre is (-90, 0) and the half axes are 60 and 120. All three
    // values must be set before addWings(), which places each wing as it is made.
    _centre = {static_cast<float>(-_width), 0};
    _shortHalfAxis = _width / 1.5;
    _longHalfAxis = _height * 3;
    if (!addWings(*res, param.data.wingresID)) return;

    addEquipment(param.data.hp, param.data.atk);
    setWingVisible(false);
    _curUpgradeLevel = 0;
    // Stepping from 0 gives level 1, which differs from the old level, so upgradeLevel() goes on
    // to switch the tracks. Starting from 1 it would return early and leave every level's tracks
    // running. The force flag lets the step through before the hero fires.
    upgradeLevel(1, true);
    _init = true;
}

// A resource without main tracks is accepted. One that has them needs an entry for each level: a
// list of three passes levels 1 to 3 and fails at 4, with the earlier tracks already added.
bool Hero::addMainTracks(const FighterResource& res) {
    if (!res.role_track) return true;
    for (int i = 1; i <= MAX_UPGRADE_LEVEL; ++i) {
        if (static_cast<int>(res.role_track->size()) < i) {
            engine::log("[Hero:init]:主机弹幕不存在");
            return false;
        }
        for (const auto& [shootPos, ids] : (*res.role_track)[i - 1]) {
            for (const std::string& id : ids) {
                addBulletTrack(shootPos, TrackDefine::find(id), id);
                // The id is kept per level because upgradeLevel() switches tracks by id.
                _trackIds[i - 1].push_back(id);
            }
        }
    }
    return true;
}

// An unknown wing resource costs only the picture: the wings are still made, placed and given
// their tracks.
bool Hero::addWings(const FighterResource& res, const std::string& wingResId) {
    if (!res.wing_track) return true;
    const FighterResource* wingRes = FighterDefine::find(wingResId);
    if (!wingRes) engine::log("[Hero:init]: wing model not found", wingResId);
    for (int i = 1; i <= MAX_UPGRADE_LEVEL; ++i) {
        auto wing = engine::makeRef<HeroWing>();
        // The starting angles are 0, 90, 180 and 270 degrees; upgradeLevel() spaces the shown
        // wings anew at each level change.
        wing->radian = M_PI / 2 * (i - 1);
        wing->gunName = numbered("wingpos", i);
        if (wingRes) {
            engine::RefPtr<engine::Armature> look = engine::Armature::create(wingRes->armature);
            look->play(wingRes->animation.default_, engine::PlayMode::Looped);
            look->setPosition(wingRes->boundingbox.x, wingRes->boundingbox.y);
            wing->addChild(look);
        }
        placeWing(*wing);
        // Behind the hero's own skeleton.
        addChild(wing, -1);
        _wingList.push_back(wing);
        // The fighter gets a plain pointer into the wing, so the wing must outlive its use as a
        // shoot position. The reference in _wingList keeps it alive.
        addShootPos(wing->gunName, &wing->pos);
        if (!addWingTracks(*wing, i, res)) return false;
    }
    return true;
}

bool Hero::addWingTracks(HeroWing& wing, int number, const FighterResource& res) {
    for (int level = 1; level <= MAX_UPGRADE_LEVEL; ++level) {
        if (static_cast<int>(res.wing_track->size()) < level) {
            engine::log("[Hero:init]:僚机弹幕不存在");
            return false;
        }
        // The shoot position named in the table is not used here: a wing's tracks all start from
        // the wing's own position.
        for (const auto& [name, ids] : (*res.wing_track)[level - 1]) {
            for (const std::string& id : ids) {
                // Each wing has its own copy of the track, named after it.
                std::string key = numbered(id, number);
                addBulletTrack(wing.gunName, TrackDefine::find(id), key);
                // With separate keys one wing's copy can be stopped while another's runs: id "a"
                // becomes "a1" on the first wing and "a2" on the second.
                wing.trackIDs[level - 1].push_back(key);
            }
        }
    }
    return true;
}

// Bonuses are added to the base values before anything is stored, so the hero starts with full hit
// points. A base of 100 with 20 from the weapon and 30 from the armour gives 150 for both _hp and
// _maxHp. A missing row adds nothing.
void Hero::addEquipment(double hp, double atk) {
    if (const EquipmentRow* weapon = equipped(true)) {
        _gunOffset = {static_cast<float>(weapon->offsetX), static_cast<float>(weapon->offsetY)};
        showOnBone("weapon", weapon->equipresID + ".png");
        engine::log("[Hero:init]:武器加成", "atk = " + number(weapon->atk),
                    "hp = " + number(weapon->hp));
        hp += weapon->hp;
        atk += weapon->atk;
    }
    if (const EquipmentRow* armour = equipped(false)) {
        showOnBone("dun", armour->equipresID + ".png");
        engine::log("[Hero:init]:护甲加成", "atk = " + number(armour->atk),
                    "hp = " + number(armour->hp));
        hp += armour->hp;
        atk += armour->atk;
    }
    _hp = hp;
    _damage = atk;
    _maxHp = _hp;
    engine::log("[Hero:init]:总属性", "atk = " + number(_damage), "hp = " + number(_hp));
}

const EquipmentRow* Hero::equipped(bool weapon) const {
    // Without the data manager or the player record the answer is nullptr, with no log line.
    if (!g_dm || !g_data) return nullptr;
    const auto& owned = weapon ? g_data->weaponOwnedList : g_data->protectOwnedList;
    const std::string& id = weapon ? g_data->curWeapon : g_data->curProtect;
    // A record whose equipped item is not among the owned ones (a damaged save) fights
    // without that item's bonus rather than with a guessed level.
    auto it = owned.find(id);
    const EquipmentRow* row = nullptr;
    if (it != owned.end())
        row = weapon ? g_dm->getWeaponData(id, it->second.level)
                     : g_dm->getProtectData(id, it->second.level);
    if (!row) engine::log("[Hero:init]: equipment without a row", id);
    return row;
}

void Hero::showOnBone(const std::string& boneName, const std::string& frameName) {
    engine::Armature* a = armature();
    engine::Bone* bone = a ? a->bone(boneName) : nullptr;
    // A skeleton without this bone goes without the picture; the caller still adds the item's
    // bonus.
    if (!bone) return;
    // A frame that is not loaded shows as nothing, with the bone's log line.
    engine::RefPtr<engine::Frame> frame = engine::FrameCache::instance().frame(frameName);
    // The count before adding is the index of the new display: with two displays present, the
    // picture goes in at 2 and is then selected.
    const int index = bone->displayCount();
    bone->addDisplay(frame, index);
    bone->changeDisplay(index);
}

void Hero::startFire() {
    Fighter::startFire();
    // Without an animation set the firing state still changes; only the movement is left alone.
    if (_animation) {
        playMovement(_animation->shoot, true);
        _curAnimation = _animation->shoot;
    }
}

void Hero::stopFire() {
    Fighter::stopFire();
    if (_animation) {
        playMovement(_animation->default_, true);
        _curAnimation = _animation->default_;
    }
}

void Hero::upgradeLevel(int level, bool force) {
    if (!_fire && !force) return;
    const int old = _curUpgradeLevel;
    // The result is held within 1 to 4: a step of 2 from level 3 gives 4, and a step of -1 from
    // level 1 stays at 1.
    int next = min(old + level, MAX_UPGRADE_LEVEL);
    next = max(next, 1);
    if (next == MAX_UPGRADE_LEVEL) {
        // This runs before the test for an unchanged level, so an upgrade taken at level 4 sets
        // the countdown back to its full time. The effect and the wing bones are started only on
        // entering the level.
        _upgradeTimer = HERO_VIOLENT_TIME;
        if (old != MAX_UPGRADE_LEVEL) {
            if (g_gameLayer) g_gameLayer->showArmatureEffect("violent");
            setWingVisible(true);
        }
        if (g_sm) g_sm->playSound("levelmax");
    }
    if (next == old) return;
    _curUpgradeLevel = next;

    // Main tracks run for the new level alone; those of the other levels are switched off, not
    // removed.
    for (int i = 1; i <= static_cast<int>(_trackIds.size()); ++i)
        for (const std::string& id : _trackIds[i - 1]) changeBulletTrackState(id, i == next);

    const int shown = min(next, static_cast<int>(_wingList.size()));
    for (int i = 1; i <= shown; ++i) {
        HeroWing& wing = *_wingList[i - 1];
        // The shown wings are spread evenly over the full circle: at level 3 they stand at 0, 120
        // and 240 degrees. Any turn gathered from dragging is lost here.
        wing.radian = 2 * M_PI / next * (i - 1);
        placeWing(wing);
    }
    // This loop covers the hidden wings too, so that a wing above the new level also stops its
    // tracks. A shown wing runs only its tracks for the current level.
    for (int i = 1; i <= static_cast<int>(_wingList.size()); ++i) {
        HeroWing& wing = *_wingList[i - 1];
        wing.visible = i <= next;
        wing.setVisible(wing.visible);
        for (int j = 1; j <= MAX_UPGRADE_LEVEL; ++j)
            for (const std::string& id : wing.trackIDs[j - 1])
                changeBulletTrackState(id, wing.visible && j == next);
    }
}

// Every shown wing gets the same turn, so their spacing is kept. Hidden wings are skipped, since
// upgradeLevel() sets their angle when they appear. The angle may grow past a full circle because
// sine and cosine repeat.
void Hero::updateWing(double offsetY) {
    const double turn = offsetY * kDegToRad;
    const int shown = min(_curUpgradeLevel, static_cast<int>(_wingList.size()));
    for (int i = 1; i <= shown; ++i) {
        HeroWing& wing = *_wingList[i - 1];
        wing.radian += turn;
        placeWing(wing);
    }
}

// These are bones of the hero's own skeleton, apart from the escort wings in _wingList. A bone the
// skeleton lacks is skipped.
void Hero::setWingVisible(bool visible) {
    engine::Armature* a = armature();
    if (!a) return;
    for (int i = 1; i <= MAX_UPGRADE_LEVEL; ++i)
        if (engine::Bone* bone = a->bone(numbered("Wing", i))) bone->setDisplayVisible(visible);
}

bool Hero::update(double dt) {
    if (_fire) updateFire(dt);
    if (_curUpgradeLevel == MAX_UPGRADE_LEVEL) {
        _upgradeTimer -= dt;
        if (_upgradeTimer <= 0) {
            setWingVisible(false);
            // The step is ignored while the hero is not firing. The timer then stays at or below 0
            // and the step is tried again each frame, until firing resumes and the level drops to
            // 3.
            upgradeLevel(-1);
        }
    }
    return false;
}

void Hero::takeDamage(double damage) {
    // A hero already at 0 hit points that is hit again (it stays hurtable until the director
    // has handled its death) has nothing left to report.
    const bool alive = _hp > 0;
    // onDamage() stands first so that the hit is applied whatever the other two conditions say.
    if (onDamage(damage) && alive && g_gameLayer) g_gameLayer->onHeroDie();
}

bool Hero::onCollision(Object* other) {
    if (!_collisionable || !other) return false;
    switch (other->_objectType) {
        case OBJECT_TYPE_ENEMY:
            takeDamage(static_cast<Enemy*>(other)->_cdamage);
            break;
        case OBJECT_TYPE_BULELT:
            takeDamage(static_cast<Bullet*>(other)->_damage);
            break;
        case OBJECT_TYPE_LASER: {
            // A beam hurts at most once per damage interval.
            auto* laser = static_cast<Laser*>(other);
            // damageTick() uses up the beam's interval when it answers true, so it must be asked
            // just once per contact.
            if (laser->damageTick()) takeDamage(laser->_damage);
            break;
        }
        case OBJECT_TYPE_TOOL:
            if (g_sm) g_sm->playSound("bomb");
            switch (other->_objectSubType) {
                case OBJECT_SUBTYPE_TOOL_PROTECT:
                    if (g_gameLayer) g_gameLayer->showTip("protect");
                    // The tool is added before the control layer is told to update its display.
                    if (g_dm) g_dm->addTool("protect");
                    engine::analytics().event("get_hudun");
                    if (g_controlLayer) g_controlLayer->updateProtect();
                    break;
                case OBJECT_SUBTYPE_TOOL_KILL:
                    if (g_gameLayer) g_gameLayer->showTip("kill");
                    if (g_dm) g_dm->addTool("kill");
                    engine::analytics().event("get_bisha");
                    if (g_controlLayer) g_controlLayer->updateKill();
                    break;
                case OBJECT_SUBTYPE_TOOL_UPGRADE:
                    if (g_gameLayer) g_gameLayer->showTip("upgrade");
                    // The step is not forced, so an upgrade picked up while the hero is not firing
                    // changes nothing.
                    upgradeLevel(1);
                    break;
                default:
                    break;
            }
            break;
        case OBJECT_TYPE_ITEM:
            if (g_gameLayer) g_gameLayer->_MusicStar.push_back(2);
            break;
        default:
            engine::log("[Hero:onCollision]:不合法的对象类型");
            break;
    }
    return false;
}
