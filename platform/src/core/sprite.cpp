// Sheets, sets and sprites. Playing sprites are stepped by the clock's frames
// through a list of weak handles, so a sprite removed or dropped simply stops.
#include "platform/sprite.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "core/bitmap.h"
#include "core/canvas.h"
#include "core/clipplayer.h"
#include "platform/files.h"
#include "platform/timer.h"

namespace platform {

// ---------------------------------------------------------------- frame data

namespace {

// Going through double accepts 12 and 12.0 alike. On false, out keeps the value it had.
bool readInt(const nlohmann::json& object, const char* key, int& out) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_number()) return false;
    out = static_cast<int>(object[key].get<double>());
    return true;
}

// On failure problem gets the end of a sentence, which parseSheetFrames puts after the frame's
// number. Without withOrigin only the size is read, and x and y stay as the caller passed them.
bool readRect(const nlohmann::json& frame, const char* key, SheetRect& out, bool withOrigin,
              std::string& problem) {
    if (!frame.contains(key) || !frame[key].is_object()) {
        problem = std::string("has no ") + key;
        return false;
    }
    const auto& r = frame[key];
    bool ok = readInt(r, "width", out.width) && readInt(r, "height", out.height);
    if (withOrigin) ok = ok && readInt(r, "x", out.x) && readInt(r, "y", out.y);
    if (!ok || out.width < 0 || out.height < 0 || out.x < 0 || out.y < 0) {
        problem = std::string("has a ") + key + " without whole, non-negative numbers";
        return false;
    }
    return true;
}

// The first name that holds a boolean decides, key before alias. A value of another type is passed
// over as if absent, and with neither found the flag is false.
bool readFlag(const nlohmann::json& frame, const char* key, const char* alias) {
    for (const char* k : {key, alias}) {
        if (frame.contains(k) && frame[k].is_boolean()) return frame[k].get<bool>();
    }
    return false;
}

}  // namespace

// One bad frame rejects the whole list: frames are addressed by position, so skipping one would
// shift all those after it. An empty "frames" list is accepted and gives an empty vector.
std::optional<std::vector<SheetFrame>> parseSheetFrames(const nlohmann::json& data, std::string& error) {
    if (!data.is_object() || !data.contains("frames") || !data["frames"].is_array()) {
        error = "no \"frames\" list";
        return std::nullopt;
    }
    std::vector<SheetFrame> frames;
    const auto& list = data["frames"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& f = list[i];
        SheetFrame frame;
        std::string problem;
        if (!f.is_object()) {
            problem = "is not a record";
        } else if (!f.contains("name") || !f["name"].is_string()) {
            problem = "has no name";
        } else {
            frame.name = f["name"].get<std::string>();
            SheetRect source;
            // The chain stops at the first failure, so problem names the first thing wrong.
            if (readRect(f, "textureRect", frame.textureRect, true, problem) &&
                readRect(f, "spriteColorRect", frame.spriteColorRect, true, problem) &&
                readRect(f, "spriteSourceSize", source, false, problem)) {
                frame.sourceWidth = source.width;
                frame.sourceHeight = source.height;
                // Our sheets say "trimmed"/"rotated"; the longer names are accepted too.
                frame.trimmed = readFlag(f, "trimmed", "spriteTrimmed");
                frame.rotated = readFlag(f, "rotated", "textureRotated");
                // The coloured part must fit inside the untrimmed size. With a source width of 100
                // and x at 20, a width of 80 just fits and 81 is rejected.
                const auto& c = frame.spriteColorRect;
                if (frame.rotated) {
                    problem = "is stored rotated, which sheets never are";
                } else if (c.x + c.width > frame.sourceWidth || c.y + c.height > frame.sourceHeight) {
                    problem = "has a spriteColorRect outside its spriteSourceSize";
                }
            }
        }
        if (!problem.empty()) {
            // Counted from 1, as the frames are elsewhere: i = 2 with the name "walk" and no
            // rectangle reads "frame 3 (walk) has no textureRect".
            error = "frame " + std::to_string(i + 1) + (frame.name.empty() ? "" : " (" + frame.name + ")") +
                    " " + problem;
            return std::nullopt;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::optional<std::vector<SheetFrame>> loadSheetFrames(const std::string& path) {
    auto text = readFile(path);
    if (!text) {
        std::cerr << "Cannot read the frame data " << path << "\n";
        return std::nullopt;
    }
    // The last argument turns exceptions off; a broken text comes back as a discarded value
    // instead.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        std::cerr << "The frame data " << path << " is not valid JSON\n";
        return std::nullopt;
    }
    std::string error;
    auto frames = parseSheetFrames(json, error);
    if (!frames) std::cerr << "The frame data " << path << ": " << error << "\n";
    return frames;
}

// ---------------------------------------------------------------- sheets and sets

ImageSheet::ImageSheet(std::string picturePath, std::vector<SheetFrame> frames)
    : path_(std::move(picturePath)), frames_(std::move(frames)), bitmap_(detail::loadBitmap(path_)) {}

ImageSheet::~ImageSheet() = default;

// Frames are numbered from 1, so frame 1 is frames_[0]. Index 0 and anything past the count give
// null, which the callers take as nothing to show.
const SheetFrame* ImageSheet::frame(int index) const {
    if (index < 1 || index > frameCount()) return nullptr;
    return &frames_[static_cast<std::size_t>(index - 1)];
}

// Only the picture goes. The frame data stays, so a sprite on this sheet keeps its box, while draw
// finds no bitmap and does nothing.
void ImageSheet::dispose() { bitmap_.reset(); }

std::shared_ptr<ImageSheet> newImageSheet(const std::string& picturePath, std::vector<SheetFrame> frames) {
    return std::make_shared<ImageSheet>(picturePath, std::move(frames));
}

// Fits the range to the sheet: of 10 frames, first 8 with count 5 becomes 8 to 10, a count of 3.
// Without a sheet, or with an empty one, first is 1 and count 0. The max calls keep each upper
// bound from falling below its lower one, which std::clamp requires.
SpriteSet::SpriteSet(std::shared_ptr<ImageSheet> sheet, int first, int count) : sheet_(std::move(sheet)) {
    const int total = sheet_ ? sheet_->frameCount() : 0;
    first_ = std::clamp(first, 1, std::max(1, total));
    count_ = std::clamp(count, total > 0 ? 1 : 0, std::max(0, total - first_ + 1));
}

// A clip of the same name is replaced. Its range is not checked here; Sprite::prepare fits it to
// the set.
void SpriteSet::addClip(const std::string& name, SpriteClip clip) { clips_[name] = clip; }

const SpriteClip* SpriteSet::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::shared_ptr<SpriteSet> newSpriteSet(std::shared_ptr<ImageSheet> sheet, int first, int count) {
    return std::make_shared<SpriteSet>(std::move(sheet), first, count);
}

const char* spritePhaseName(SpritePhase phase) {
    switch (phase) {
        case SpritePhase::Next:
            return "next";
        case SpritePhase::Loop:
            return "loop";
        case SpritePhase::End:
            return "end";
    }
    return "";
}

// ---------------------------------------------------------------- sprites

namespace {

// The hooked flag outlives a reset, which empties the list but leaves the hooks in place, so they
// are added only once.
struct SpriteEngine {
    std::vector<std::weak_ptr<Sprite>> playing;
    bool hooked = false;
};

SpriteEngine& engine() {
    static SpriteEngine e;
    return e;
}

void stepSprites(double now) {
    auto snapshot = engine().playing;  // a listener may start or drop sprites
    for (auto& weak : snapshot) {
        if (auto s = weak.lock()) s->step(now);
    }
    // Prunes the live list, not the snapshot, so sprites started by a listener during this frame
    // are kept. A paused or finished sprite drops out here, and play puts it back.
    std::erase_if(engine().playing, [](const std::weak_ptr<Sprite>& w) {
        auto s = w.lock();
        return !s || s->removed() || !s->isPlaying();
    });
}

void enlist(const std::shared_ptr<Sprite>& sprite) {
    SpriteEngine& e = engine();
    if (!e.hooked) {
        e.hooked = true;
        clock::addEngineHooks({.step = stepSprites,
                               .reset = [] { engine().playing.clear(); },
                               .suspend = nullptr,
                               .resume = nullptr});
    }
    // Playing a sprite that is already listed must not add it again, or it would be stepped twice
    // a frame.
    for (auto& w : e.playing) {
        if (w.lock() == sprite) return;
    }
    e.playing.push_back(sprite);
}

}  // namespace

struct Sprite::State {
    detail::ClipPlayer player;
    int clipFirst = 1;  // the clip's first frame, counted in the set
    std::vector<std::pair<ListenerId, SpriteListener>> listeners;
    // Ids begin at 1, leaving 0 for a listener that was not accepted.
    ListenerId nextListener = 1;
};

Sprite::Sprite(std::shared_ptr<SpriteSet> set) : state_(std::make_unique<State>()), set_(std::move(set)) {
    prepare();
}

Sprite::~Sprite() = default;

// Chooses which frames play and hands their timing to the player. An empty name means all the
// set's frames; an unknown one is reported and treated the same way.
void Sprite::prepare(const std::string& clipName) {
    if (removed_ || !set_) return;
    const SpriteClip* clip = clipName.empty() ? nullptr : set_->clip(clipName);
    if (!clipName.empty() && !clip)
        std::cerr << "Sprite has no clip \"" << clipName << "\"; playing all its frames\n";
    detail::ClipTiming timing;
    if (clip) {
        // In a set of 10, a clip with first 8 and count 6 becomes first 8 and count 3. At least
        // one frame is always left, even for an empty set, whose missing frames then simply look
        // up as null.
        state_->clipFirst = std::clamp(clip->first, 1, std::max(1, set_->count()));
        timing.count = std::clamp(clip->count, 1, std::max(1, set_->count() - state_->clipFirst + 1));
        timing.time = clip->time;
        timing.loops = std::max(0, clip->loops);
        clipName_ = clipName;
    } else {
        state_->clipFirst = 1;
        timing.count = std::max(1, set_->count());
        // The time is for the whole run, so the default per frame is multiplied by the count.
        timing.time = timing.count * kDefaultSpriteFrameMs;
        timing.loops = 0;
        clipName_.clear();
    }
    state_->player.prepare(timing);
}

void Sprite::play() {
    if (removed_) return;
    state_->player.play(getTimer());
    // Needed at every start, since stepSprites drops sprites that are not playing. The sprite must
    // already be held by a shared_ptr, as newSprite arranges, for shared_from_this to work.
    enlist(std::static_pointer_cast<Sprite>(shared_from_this()));
}

void Sprite::pause() { state_->player.pause(getTimer()); }

bool Sprite::isPlaying() const { return state_->player.playing(); }

int Sprite::currentFrame() const { return state_->player.frame(); }

void Sprite::setFrame(int frame) {
    if (!removed_) state_->player.setFrame(frame, getTimer());
}

// Turns three counts that each begin at 1 into one sheet index, hence the two subtractions. With
// the set starting at 5, the clip at 3 and the player on frame 2, the result is 5 + 3 - 1 + 2 - 1
// = 8. Without a set it is 0, which no sheet has.
int Sprite::sheetFrame() const {
    if (!set_) return 0;
    return set_->first() + state_->clipFirst - 1 + currentFrame() - 1;
}

// Returns 0, and keeps nothing, for a removed sprite or an empty listener.
ListenerId Sprite::addSpriteListener(SpriteListener listener) {
    if (removed_ || !listener) return 0;
    ListenerId id = state_->nextListener++;
    state_->listeners.emplace_back(id, std::move(listener));
    return id;
}

void Sprite::removeSpriteListener(ListenerId id) {
    std::erase_if(state_->listeners, [id](const auto& l) { return l.first == id; });
}

// Advances the player to the given time and tells the listeners only when the player reports a
// phase; most of the work is in keeping that round of calls steady while listeners change things.
void Sprite::step(double now) {
    if (removed_) return;
    auto phase = state_->player.step(now);
    if (phase == detail::ClipPhase::None) return;
    SpriteEvent event;
    event.phase = phase == detail::ClipPhase::Next   ? SpritePhase::Next
                  : phase == detail::ClipPhase::Loop ? SpritePhase::Loop
                                                     : SpritePhase::End;
    event.target = this;
    event.frame = currentFrame();
    auto keep = shared_from_this();  // a listener may remove the sprite
    // Walks a copy, so adding or removing listeners from inside one cannot upset the loop. One
    // added now first hears the next event.
    auto listeners = state_->listeners;
    for (auto& [id, fn] : listeners) {
        if (removed_) break;
        // The copy may hold a listener that an earlier one has just removed, so the live list is
        // asked before each call.
        bool stillThere = std::any_of(state_->listeners.begin(), state_->listeners.end(),
                                      [&](const auto& l) { return l.first == id; });
        if (stillThere) fn(event);
    }
}

// Uses the untrimmed size, centred on the origin, so the trimming of a frame does not change the
// box. A source of 100 by 60 gives -50, -30 to 50, 30. The box is empty when there is no frame to
// show.
Bounds Sprite::localBox() const {
    const SheetFrame* f = set_ && set_->sheet() ? set_->sheet()->frame(sheetFrame()) : nullptr;
    if (!f) return {};
    const double w = f->sourceWidth, h = f->sourceHeight;
    return {-w / 2, -h / 2, w / 2, h / 2};
}

void Sprite::draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const {
    if (!set_ || !set_->sheet()) return;
    const ImageSheet& sheet = *set_->sheet();
    const SheetFrame* f = sheet.frame(sheetFrame());
    if (!f || !sheet.bitmap()) return;
    const Bounds box = localBox();
    const SheetRect& t = f->textureRect;
    // A trimmed frame is put back where it sat in its source. With a source of 100 by 60 and a
    // coloured part of 50 by 40 at 20, 10, the target runs from -30, -20 to 20, 20. An untrimmed
    // one starts at the box's top left corner in its own texture size.
    const SheetRect placed = f->trimmed ? f->spriteColorRect : SheetRect{0, 0, t.width, t.height};
    const Bounds source{double(t.x), double(t.y), double(t.x + t.width), double(t.y + t.height)};
    const Bounds target{box.xMin + placed.x, box.yMin + placed.y, box.xMin + placed.x + placed.width,
                        box.yMin + placed.y + placed.height};
    canvas.drawBitmapPart(sheet.bitmap(), source, target, toScreen, {255, 255, 255, 255}, alpha);
}

// Pausing makes the next pruning in stepSprites let go of the sprite, and clearing the listeners
// releases whatever they captured. The base class finishes the removal.
void Sprite::destroy() {
    state_->player.pause(getTimer());
    state_->listeners.clear();
    DisplayObject::destroy();
}

namespace display {
std::shared_ptr<Sprite> newSprite(std::shared_ptr<SpriteSet> set, Group* parent) {
    // The constructor has already prepared all the set's frames, so play can be called without
    // naming a clip. A null parent puts the sprite on the stage.
    auto sprite = std::make_shared<Sprite>(std::move(set));
    (parent ? parent : stage().get())->insert(sprite);
    return sprite;
}
}  // namespace display

}  // namespace platform
