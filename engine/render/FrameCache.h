// The frames of every loaded sprite sheet, by frame name.
//
// Contract:
// - addSheet reads a sheet's frame list and its image (named in the list, beside it; else
//   the list's name with ".png"). Adding a sheet that is present does nothing. A missing or
//   malformed list gives one log line, adds nothing and answers false; a missing image gives
//   its own log line and frames that draw nothing but keep their sizes.
// - A frame name given by two sheets means the frame of the later one.
// - removeSheet drops the frames that sheet added; frames already taken by sprites (or
//   anyone else) live on with them, and their texture with them.
// - Sheet names are resource names; the leading "res/" is optional.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Frame.h"

namespace engine {

class FrameCache {
public:
    static FrameCache& instance();

    bool addSheet(std::string_view plist);
    // The same with the image given by name instead of the list's own.
    bool addSheet(std::string_view plist, std::string_view imageName);
    // Adds the frames of a list given as text (one log line naming `sheetName` when it is
    // malformed); the sheet counts as added under that name.
    bool addSheetText(std::string_view xml, std::string_view sheetName,
                      std::string_view imageName = {});
    bool hasSheet(std::string_view plist) const;
    void removeSheet(std::string_view plist);

    // The frame, or nullptr when no sheet has it.
    RefPtr<Frame> frame(std::string_view name) const;
    // Frames added by hand belong to no sheet.
    void addFrame(std::string_view name, RefPtr<Frame> frame);
    void removeFrame(std::string_view name);
    void clear();

private:
    FrameCache() = default;
    struct Entry {
        RefPtr<Frame> frame;
        std::string sheet;
    };
    std::map<std::string, Entry, std::less<>> _frames;
    std::set<std::string, std::less<>> _sheets;
};

}  // namespace engine
