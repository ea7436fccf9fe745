// One bone of a live armature: its list of displays (sprite frames), which one shows, whether
// the display is hidden, and its pose after the armature's last update.
//
// Contract:
// - Displays start as the file's frames. addDisplay(frame, index) puts a frame at `index`:
//   replacing the display there, or appending when index is the list's length (or beyond).
//   A missing frame (nullptr) gives one log line and an empty display there, which shows
//   nothing.
//   changeDisplay(index) shows display `index` (-1: none); an index outside the list is
//   logged and ignored. A movement key frame that names a display switches it too; key
//   frames that name none leave code's choice alone.
// - setDisplayVisible(false) hides the bone's display whatever the movement does, until
//   shown again.
// - transform() and opacity() are those of the armature's play head now: the armature
//   computes its pose only when it is drawn or a bone's pose is read, not at every step.
// - Bones belong to their armature and live as long as it does.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Frame.h"

namespace engine {

class Armature;

class Bone {
public:
    Bone(const Armature* owner, int index, std::string name)
        : _owner(owner), _index(index), _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    int index() const { return _index; }

    void addDisplay(const RefPtr<Frame>& frame, int index);
    void changeDisplay(int index);
    int displayIndex() const { return _display; }
    int displayCount() const { return static_cast<int>(_displays.size()); }
    // The frame shown now (nullptr when none or hidden by the index).
    Frame* currentFrame() const;
    Frame* displayFrame(int index) const;

    void setDisplayVisible(bool visible) { _visible = visible; }
    bool isDisplayVisible() const { return _visible; }

    // Pose in the armature's space and opacity (0..255) at the play head.
    const Affine& transform() const;
    float opacity() const;

private:
    friend class Armature;

    const Armature* _owner;
    int _index;
    std::string _name;
    std::vector<RefPtr<Frame>> _displays;
    int _display = -1;
    bool _visible = true;
    bool _displaysChanged = false;  // the list differs from the file's
    Affine _transform;
    float _opacity = 255;
};

}  // namespace engine
