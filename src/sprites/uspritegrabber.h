// The sprite grabber: every picture the game cuts from a sprite sheet. A user
// grabs a sheet by name and cuts sprites from it by a prefix of frame names:
//
//   auto sheet = grabSheet("coinbag");
//   auto bag = sheet->grabSprite("", true, {{"spin", {1, 12, 400, 0}}});
//   bag->playClip("spin");
//
// Every grabSheet builds a new sheet from the picture; users that make many
// sprites of one sheet keep their GrabbedSheet.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sprite.h"

namespace tindora {

// Clip name to {first frame (from 1 at the sprite's first frame), frame count,
// ms of one pass, loop count (0: for ever)}.
using ClipTable = std::map<std::string, platform::SpriteClip>;

class GrabbedSprite : public platform::Sprite {
  public:
    GrabbedSprite(std::shared_ptr<platform::SpriteSet> set, std::optional<std::array<int, 2>> shapeSize);

    // With a name: that clip from its first frame; without: plays on (the clip
    // prepared before, or all the sprite's frames).
    void playClip(const std::string& clipName = "");
    // Sets the reference point by its code ("c" when none), multiplies the scale
    // by `scale`, places the sprite (at half the visible content area's width and
    // height where x or y is not given) and makes it visible.
    void show(std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
              double scale = 1, const std::string& referenceCode = "c");
    // Off screen at (-5000, -5000), invisible.
    void hide();
    // For a sprite of one frame: the corners of its trimmed picture's size centred
    // on the origin, clockwise from the top left, widened to whole pixels, as
    // x1, y1, ..., x4, y4. Nothing for a sprite of several frames.
    std::optional<std::array<double, 8>> getShape() const;

  private:
    std::optional<std::array<int, 2>> shapeSize_;
};

class GrabbedSheet {
  public:
    GrabbedSheet(std::shared_ptr<platform::ImageSheet> sheet, std::vector<std::string> frameNames);

    const std::shared_ptr<platform::ImageSheet>& getSheet() const { return sheet_; }
    // Frees the sheet's picture.
    void remove();
    const std::vector<std::string>& frameNames() const { return names_; }

    // A sprite of the frames whose names begin with `prefix` (the empty prefix:
    // all), spanning that many frames from the first one selected; shown at once
    // when `show`, else hidden; nothing when no name begins with the prefix. The
    // sprite starts on its first frame, not playing, on top of the stage.
    std::shared_ptr<GrabbedSprite> grabSprite(const std::string& prefix, bool show = false,
                                              const ClipTable& clips = {});

  private:
    std::shared_ptr<platform::ImageSheet> sheet_;
    std::vector<std::string> names_;
    std::map<std::string, std::array<int, 2>> textureSizes_;
};

// Reads the frame data of the sheet and its picture (the name plus `extension`).
// A sheet without frame data is reported on standard error and has no frames, so
// that grabSprite gives nothing.
std::shared_ptr<GrabbedSheet> grabSheet(const std::string& sheetName, const std::string& extension = ".png");

}  // namespace tindora
