// Sprite sheets and sprites. A sheet is one picture and a table of frames; a
// sprite set is a run of a sheet's frames with named clips; a sprite is a display
// object that shows one frame of its set at a time and plays its clips.
//
// Frame data files are JSON: {"frames": [{"name", "textureRect": {x, y, width,
// height}, "spriteColorRect": {x, y, width, height}, "spriteSourceSize": {width,
// height}, "trimmed", "rotated"}, ...]}, frame 1 first. A frame's untrimmed box is
// its source size; its picture (textureRect of the sheet) is drawn at the colour
// rectangle's offset inside that box.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace platform {

namespace detail {
struct Bitmap;
}

struct SheetRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct SheetFrame {
    std::string name{};
    SheetRect textureRect{};      // in the sheet picture
    SheetRect spriteColorRect{};  // inside the untrimmed box
    int sourceWidth = 0;          // spriteSourceSize: the untrimmed box
    int sourceHeight = 0;
    bool trimmed = false;
    bool rotated = false;  // turned pictures are not supported; every sheet has false
};

// Checks frame data; nothing, with `error` naming the frame and the rule, when a
// frame lacks a field or its rectangles do not fit.
std::optional<std::vector<SheetFrame>> parseSheetFrames(const nlohmann::json& data, std::string& error);
// Reads a frame data file; nothing, with a line on standard error, when it cannot.
std::optional<std::vector<SheetFrame>> loadSheetFrames(const std::string& path);

class ImageSheet {
  public:
    ImageSheet(std::string picturePath, std::vector<SheetFrame> frames);
    ~ImageSheet();
    const std::vector<SheetFrame>& frames() const { return frames_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    const SheetFrame* frame(int index) const;  // 1-based; null out of range
    const std::string& picturePath() const { return path_; }
    bool loaded() const { return bitmap_ != nullptr; }
    // Frees the picture; sprites of the sheet then draw nothing.
    void dispose();
    const std::shared_ptr<detail::Bitmap>& bitmap() const { return bitmap_; }

  private:
    std::string path_;
    std::vector<SheetFrame> frames_;
    std::shared_ptr<detail::Bitmap> bitmap_;
};

// `picturePath` is a full path; a picture that cannot be loaded gives a sheet whose
// sprites have their boxes but draw nothing (reported on standard error).
std::shared_ptr<ImageSheet> newImageSheet(const std::string& picturePath, std::vector<SheetFrame> frames);

struct SpriteClip {
    int first = 1;    // counted from 1 at the set's first frame
    int count = 1;    // frames
    double time = 0;  // ms of one pass; 0: one frame per display frame
    int loops = 0;    // passes before "end"; 0: for ever
};

// The pace of the clip of all frames that a sprite plays when no clip was named:
// one frame per display frame, 30 a second.
constexpr double kDefaultSpriteFrameMs = 1000.0 / 30.0;

class SpriteSet {
  public:
    // Frames first .. first + count - 1 of the sheet (clamped to the sheet).
    SpriteSet(std::shared_ptr<ImageSheet> sheet, int first, int count);
    void addClip(const std::string& name, SpriteClip clip);
    const SpriteClip* clip(const std::string& name) const;
    const std::shared_ptr<ImageSheet>& sheet() const { return sheet_; }
    int first() const { return first_; }
    int count() const { return count_; }

  private:
    std::shared_ptr<ImageSheet> sheet_;
    int first_, count_;
    std::map<std::string, SpriteClip> clips_;
};

std::shared_ptr<SpriteSet> newSpriteSet(std::shared_ptr<ImageSheet> sheet, int first, int count);

enum class SpritePhase { Next, Loop, End };
const char* spritePhaseName(SpritePhase phase);  // "next", "loop", "end"

class Sprite;
struct SpriteEvent {
    SpritePhase phase = SpritePhase::Next;
    Sprite* target = nullptr;
    int frame = 1;  // the clip's frame now shown
};
using SpriteListener = std::function<void(SpriteEvent&)>;

// A sprite reports, once per display frame at most: "loop" when its clip began a
// new pass, else "next" when its frame changed, and "end" when the last pass of a
// clip with a loop count is over; it then stands paused on the clip's last frame,
// and play() starts the clip over.
class Sprite : public DisplayObject {
  public:
    explicit Sprite(std::shared_ptr<SpriteSet> set);
    ~Sprite() override;

    // Makes a clip current, at its first frame and paused. The empty name (or a
    // name the set lacks, reported on standard error) is the clip of all the
    // set's frames, for ever, at kDefaultSpriteFrameMs a frame.
    void prepare(const std::string& clipName = "");
    void play();
    void pause();
    bool isPlaying() const;
    const std::string& clipName() const { return clipName_; }
    // The frame of the current clip (1-based), and setting it (clamped to the clip).
    int currentFrame() const;
    void setFrame(int frame);
    // The frame of the sheet now shown.
    int sheetFrame() const;
    const std::shared_ptr<SpriteSet>& spriteSet() const { return set_; }

    ListenerId addSpriteListener(SpriteListener listener);
    void removeSpriteListener(ListenerId id);

    // The untrimmed box of the current frame, centred on the origin.
    Bounds localBox() const override;
    void draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const override;

    // The engine's step (the clock's frames drive it).
    void step(double now);

  protected:
    void destroy() override;

  private:
    struct State;
    std::unique_ptr<State> state_;
    std::shared_ptr<SpriteSet> set_;
    std::string clipName_;
};

namespace display {
// A sprite on top of `parent` (or the stage), centred on the parent's origin, at
// the first frame of the clip of all its frames, not playing.
std::shared_ptr<Sprite> newSprite(std::shared_ptr<SpriteSet> set, Group* parent = nullptr);
}  // namespace display

}  // namespace platform
