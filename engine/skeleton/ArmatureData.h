// Skeletal animation data: armatures (bones with display lists), movements (key-frame tracks
// per bone, frame events) and the reader of our `.ExportJson` armature files.
//
// File format (JSON, one armature per file):
//
//   {
//     "armature": "Kill",                    // name the armature is created by (required)
//     "size": [960, 640],                    // content size in design units (required)
//     "sheets": ["Kill0"],                   // sprite sheets beside the file: "Kill0" means
//                                            // "Kill0.plist" + "Kill0.png" in the file's folder
//     "bones": [                             // parents come before their children
//       { "name": "body",                    // unique, required
//         "parent": "",                      // "" or absent: child of the armature itself
//         "x": 0, "y": 0,                    // position in the parent bone (y up)
//         "rotation": 0,                     // degrees, clockwise
//         "scale": [1, 1],
//         "opacity": 255,                    // 0..255
//         "z": 0,                            // draw order among bones (ties: file order)
//         "displays": ["Kill/body.png"],     // sprite frame names, drawn centred on the bone
//         "display": 0 }                     // shown display, -1 none (default 0, or -1
//     ],                                     // when the list is empty)
//     "movements": [
//       { "name": "Kill",                    // unique, required
//         "frames": 90,                      // length in frames (>= 1, required)
//         "fps": 60,                         // frames per second (default 60)
//         "loop": false,                     // the file's own loop setting (default false)
//         "tracks": {                        // bone name -> key frames, ascending "f"
//           "body": [ { "f": 0, "x": 0, "y": 0, "rotation": 0, "scale": [1, 1],
//                       "opacity": 255, "display": 0 } ] },
//         "events": [ { "f": 20, "name": "Hurt" } ] }
//     ]
//   }
//
// Key frames are relative to the bone's own pose: x, y and rotation are added, scale is
// multiplied, opacity (0..255) multiplies the bone's opacity. A bone's place, turn and scale
// carry over to its child bones; its opacity does not. Between two key frames every
// value is interpolated linearly; before the first and after the last the nearest key holds.
// "display" is a step value (the last key at or before the frame decides; a key without it
// leaves the display alone, so code that swaps a bone's picture keeps it); -1 shows nothing.
// A key frame's "f" lies in 0..frames; a movement lasts frames / fps seconds.
//
// Reading never throws: a malformed file gives one log line naming the file and the fault,
// and no data at all (a half-read armature is never used).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// One key frame of one bone in one movement.
struct BoneKeyFrame {
    int frame = 0;
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1;
    float opacity = 255;
    // The display index this key switches to; meaningful only when hasDisplay.
    int display = 0;
    bool hasDisplay = false;
};

// Offsets of a bone from its own pose at some moment of a movement (see the format notes).
struct BonePose {
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1;
    float opacity = 255;
    int display = 0;
    bool hasDisplay = false;
};

// The pose of a track at a frame position (fractional frames interpolate). An empty track
// gives the identity pose.
BonePose sampleTrack(const std::vector<BoneKeyFrame>& keys, double frame);
// The display part of sampleTrack alone: true, with the index in `display`, when the track
// names a display at that frame.
bool sampleDisplay(const std::vector<BoneKeyFrame>& keys, double frame, int& display);

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1;
    float opacity = 255;
    int z = 0;
    std::vector<std::string> displays;
    int display = -1;
};

struct FrameEventData {
    int frame = 0;
    std::string name;
};

struct MovementData {
    std::string name;
    int frames = 1;
    float fps = 60;
    bool loop = false;
    // One track per bone, by bone index (empty where the movement does not key that bone).
    std::vector<std::vector<BoneKeyFrame>> tracks;
    // Indexes of the bones whose track has a key naming a display, ascending (the reader fills
    // it; data made by hand must too, or its display keys are never applied).
    std::vector<int> displayTracks;
    // Sorted by frame; events of one frame keep their file order.
    std::vector<FrameEventData> events;

    double duration() const { return frames / static_cast<double>(fps); }
};

struct ArmatureData {
    std::string name;
    Size size;
    // Sheet base names, relative to the file's folder (plain names, no path parts).
    std::vector<std::string> sheets;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;
    // Bone indexes in drawing order (by z, then file order).
    std::vector<int> drawOrder;

    int boneIndex(std::string_view bone) const;
    const MovementData* movement(std::string_view movement) const;
};

// Reads one armature file's text. `fileName` only names the file in the log line.
// nullptr when the text is not a valid armature file: then one log line, or, when `error` is
// given, no log line and the fault in `error` (for readers off the main thread).
std::shared_ptr<const ArmatureData> parseArmatureFile(std::string_view text,
                                                      std::string_view fileName,
                                                      std::string* error = nullptr);

}  // namespace engine
