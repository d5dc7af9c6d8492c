/*
 * Cuts sprites out of a sheet by frame-name prefix. grabSheet loads the frame list and the picture
 * and keeps the names in playing order; grabSprite turns a prefix into a span of frame numbers,
 * builds a sprite over it with its clips, puts it on the stage and leaves it shown or hidden.
 * Trimmed frame sizes are noted when the sheet is wrapped, so that a one-frame sprite can give its
 * outline later.
 */
#include "sprites/uspritegrabber.h"

#include <cmath>

#include "platform/display.h"
#include "platform/files.h"
#include "sprites/spritesheetdata.h"

namespace tindora {

GrabbedSprite::GrabbedSprite(std::shared_ptr<platform::SpriteSet> set,
                             std::optional<std::array<int, 2>> shapeSize)
    : Sprite(std::move(set)), shapeSize_(shapeSize) {}

void GrabbedSprite::playClip(const std::string& clipName) {
    if (!clipName.empty()) prepare(clipName);
    play();
}

void GrabbedSprite::show(std::optional<double> x, std::optional<double> y, double scale,
                         const std::string& referenceCode) {
    setReferencePoint(referenceCode);
    // The factor multiplies the scale the sprite already has: two calls with 0.5 leave a quarter
    // of it.
    xScale *= scale;
    yScale *= scale;
    // Letterboxed, the whole content area is visible; the bands beside it are not
    // part of it, so a window of another shape keeps the sprite at the same point.
    this->x = x ? *x : platform::display::contentWidth / 2;
    this->y = y ? *y : platform::display::contentHeight / 2;
    isVisible = true;
}

void GrabbedSprite::hide() {
    x = -5000;
    y = -5000;
    isVisible = false;
}

std::optional<std::array<double, 8>> GrabbedSprite::getShape() const {
    if (!shapeSize_) return std::nullopt;
    const double w = (*shapeSize_)[0], h = (*shapeSize_)[1];
    // Rounded outwards, so the outline never cuts into the picture: a size of 5 x 4 gives left -3,
    // top -2, right 3, bottom 2.
    const double left = std::floor(-w / 2), top = std::floor(-h / 2);
    const double right = std::ceil(w / 2), bottom = std::ceil(h / 2);
    return std::array<double, 8>{left, top, right, top, right, bottom, left, bottom};
}

GrabbedSheet::GrabbedSheet(std::shared_ptr<platform::ImageSheet> sheet, std::vector<std::string> frameNames)
    : sheet_(std::move(sheet)), names_(std::move(frameNames)) {
    // Reads sheet_, since the parameter has been moved from by now.
    for (const auto& f : sheet_->frames())
        textureSizes_[f.name] = {f.textureRect.width, f.textureRect.height};
}

void GrabbedSheet::remove() { sheet_->dispose(); }

std::shared_ptr<GrabbedSprite> GrabbedSheet::grabSprite(const std::string& prefix, bool show,
                                                        const ClipTable& clips) {
    int first = 0, count = 0;
    std::string lastName;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(0, prefix.size(), prefix) != 0) continue;
        // Frame numbers start at 1: among a1, a2, b1, b2 the prefix b gives first 3 and count 2.
        if (count == 0) first = static_cast<int>(i) + 1;
        ++count;
        lastName = names_[i];
    }
    if (count == 0) return nullptr;

    // The set spans `count` frames from the first match, matching or not.
    auto set = platform::newSpriteSet(sheet_, first, count);
    for (const auto& [name, clip] : clips) set->addClip(name, clip);
    std::optional<std::array<int, 2>> shapeSize;
    // With a single match lastName is that very frame, so the size looked up is its own.
    if (count == 1) shapeSize = textureSizes_[lastName];
    auto sprite = std::make_shared<GrabbedSprite>(set, shapeSize);
    platform::display::stage()->insert(sprite);
    if (show) {
        sprite->show();
    } else {
        sprite->hide();
    }
    return sprite;
}

std::shared_ptr<GrabbedSheet> grabSheet(const std::string& sheetName, const std::string& extension) {
    std::vector<platform::SheetFrame> frames;
    if (auto table = SpriteSheetData::getSpriteSheetData(sheetName)) frames = std::move(table->frames);
    std::vector<std::string> names;
    names.reserve(frames.size());
    // The names are copied out here because the frames are moved into the sheet next.
    for (const auto& f : frames) names.push_back(f.name);
    auto sheet = platform::newImageSheet(platform::resourcePath(sheetName + extension), std::move(frames));
    return std::make_shared<GrabbedSheet>(std::move(sheet), std::move(names));
}

}  // namespace tindora
