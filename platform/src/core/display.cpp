// The display tree: ownership, transforms, bounds, reference points and hit testing.
#include "platform/display.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <span>

#include "core/bitmap.h"
#include "core/canvas.h"
#include "core/lifelong.h"
#include "platform/files.h"

namespace platform {
namespace {

// Starts at 1 because addEventListener returns 0 for a refused listener. One counter serves all
// objects, so an id is not shared between two of them.
ListenerId nextListenerId = 1;

Point anchorOf(ReferencePoint p) {
    switch (p) {
        case ReferencePoint::Center:
            return {0.5, 0.5};
        case ReferencePoint::TopLeft:
            return {0, 0};
        case ReferencePoint::TopCenter:
            return {0.5, 0};
        case ReferencePoint::TopRight:
            return {1, 0};
        case ReferencePoint::CenterRight:
            return {1, 0.5};
        case ReferencePoint::BottomRight:
            return {1, 1};
        case ReferencePoint::BottomCenter:
            return {0.5, 1};
        case ReferencePoint::BottomLeft:
            return {0, 1};
        case ReferencePoint::CenterLeft:
            return {0, 0.5};
    }
    return {0.5, 0.5};
}

// Anchors are fractions of the box: for x from 10 to 30 and y from 0 to 40, Center gives (20, 20)
// and BottomRight (30, 40).
Point anchorPoint(const Bounds& box, ReferencePoint p) {
    Point a = anchorOf(p);
    return {box.xMin + a.x * box.width(), box.yMin + a.y * box.height()};
}

// The box around a non-empty run of points.
Bounds boxOf(std::span<const Point> points) {
    // Starts from the first point, not from zero, so a box far from the origin is not stretched to
    // reach it.
    Bounds out{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        out.xMin = std::min(out.xMin, p.x);
        out.yMin = std::min(out.yMin, p.y);
        out.xMax = std::max(out.xMax, p.x);
        out.yMax = std::max(out.yMax, p.y);
    }
    return out;
}

// All four corners are needed, since under rotation any of them may become the outermost. The
// result is upright again: a 2 by 1 box turned by 90 degrees gives 1 by 2.
Bounds transformedBox(const Bounds& box, const Transform2D& t) {
    const Point corners[4] = {t.apply({box.xMin, box.yMin}), t.apply({box.xMax, box.yMin}),
                              t.apply({box.xMax, box.yMax}), t.apply({box.xMin, box.yMax})};
    return boxOf(corners);
}

struct Screen {
    double scale = 1;
    double originX = 0, originY = 0;
    double viewW = display::contentWidth, viewH = display::contentHeight;
};

Screen& screen() {
    static Screen s;
    return s;
}

// The stage is never destroyed: it lives as long as the process, and what is left in
// the tree at exit is never let go of.
std::shared_ptr<Group>& stageRef() {
    static detail::Lifelong<std::shared_ptr<Group>> s(std::make_shared<Group>());
    return s.value;
}

// A null parent means the stage. When the parent refuses the insert, because it was removed, the
// object still comes back, but outside the tree.
template <typename T>
std::shared_ptr<T> placed(std::shared_ptr<T> object, Group* parent) {
    (parent ? parent : stageRef().get())->insert(object);
    return object;
}

}  // namespace

// ---------------------------------------------------------------- transforms

Transform2D Transform2D::then(const Transform2D& o) const {
    // Applies this transform first and o second, and the order matters: doubling and then moving
    // by 10 takes 1 to 12, the other way round to 22.
    return {o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
            o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

std::optional<Transform2D> Transform2D::inverse() const {
    double det = a * d - b * c;
    // The determinant is about zero when the object is flattened, for instance by xScale = 0; no
    // point can then be mapped back.
    if (std::abs(det) < 1e-12) return std::nullopt;
    Transform2D r{d / det, -b / det, -c / det, a / det, 0, 0};
    // Chosen so that the inverse cancels the original shift: with a = 2 and tx = 10, r.a is 0.5
    // and r.tx is -5, which takes 12 back to 1.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

std::optional<ReferencePoint> referencePointFromCode(std::string_view code) {
    static const std::pair<std::string_view, ReferencePoint> kCodes[] = {
        {"c", ReferencePoint::Center},        {"tl", ReferencePoint::TopLeft},
        {"tc", ReferencePoint::TopCenter},    {"tr", ReferencePoint::TopRight},
        {"cr", ReferencePoint::CenterRight},  {"br", ReferencePoint::BottomRight},
        {"bc", ReferencePoint::BottomCenter}, {"bl", ReferencePoint::BottomLeft},
        {"cl", ReferencePoint::CenterLeft}};
    for (const auto& [name, point] : kCodes) {
        if (name == code) return point;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- DisplayObject

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
    if (removed_ || this == stageRef().get()) return;
    // Called through a plain pointer (a touch's target), the tree may hold the last reference.
    auto keep = weak_from_this().lock();
    if (parent_) parent_->detach(this);
    destroy();
}

// Marks the object as dead even while others still hold it: insert, addEventListener and the
// setters that check removed_ ignore it from then on.
void DisplayObject::destroy() {
    removed_ = true;
    // Listeners often capture their own object; dropping them breaks the cycle.
    listeners_.clear();
}

// Without a reference point the local origin is used. Otherwise the anchor is either the point
// stored when it was set or one worked out from the present box, which then moves as the box
// changes.
Point DisplayObject::referenceOffset() const {
    if (!reference_) return {0, 0};
    if (keepsFixedReference()) return fixedReference_;
    return anchorPoint(localBox(), *reference_);
}

void DisplayObject::setReferencePoint(ReferencePoint point) {
    if (removed_) return;
    // Where the new anchor lies in the parent right now. It must be taken before reference_
    // changes, because toParent reads that. Moving x and y there keeps the picture in place: an
    // unscaled, unrotated object at x = 10 with no reference point and a local box from 0 to 100
    // gets x = 110 for TopRight.
    Point now = toParent().apply(anchorPoint(localBox(), point));
    reference_ = point;
    fixedReference_ = anchorPoint(localBox(), point);
    x = now.x;
    y = now.y;
}

void DisplayObject::setReferencePoint(std::string_view code) {
    if (auto p = referencePointFromCode(code)) {
        setReferencePoint(*p);
    } else {
        std::cerr << "Unknown reference point \"" << code << "\"\n";
    }
}

// Scales, then rotates (in degrees), then shifts so that the reference point lands exactly on (x,
// y). With a rotation of 90 and a reference of (10, 0), the shift is (x, y - 10).
Transform2D DisplayObject::toParent() const {
    const double rad = rotation * std::numbers::pi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    Transform2D t{cs * xScale, sn * xScale, -sn * yScale, cs * yScale, 0, 0};
    Point ref = referenceOffset();
    t.tx = x - (t.a * ref.x + t.c * ref.y);
    t.ty = y - (t.b * ref.x + t.d * ref.y);
    return t;
}

Transform2D DisplayObject::toContent() const {
    Transform2D t = toParent();
    // Goes from the inside out, so each parent acts on the result of its child; the stage's own
    // transform is included.
    for (const DisplayObject* p = parent_; p; p = p->parent_) t = t.then(p->toParent());
    return t;
}

Point DisplayObject::localToContent(double lx, double ly) const { return toContent().apply({lx, ly}); }

Point DisplayObject::contentToLocal(double cx, double cy) const {
    auto inv = toContent().inverse();
    // The (0, 0) for a flattened object looks like a real point; a caller that must tell them
    // apart has to test the inverse itself, as collectHits does.
    if (!inv) return {0, 0};
    return inv->apply({cx, cy});
}

Bounds DisplayObject::contentBounds() const { return transformedBox(localBox(), toContent()); }

ListenerId DisplayObject::addEventListener(const std::string& name, TouchListener listener) {
    if (removed_ || !listener) return 0;
    ListenerId id = nextListenerId++;
    listeners_.push_back({id, name, std::move(listener)});
    return id;
}

void DisplayObject::removeEventListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool DisplayObject::hasEventListener(const std::string& name) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.name == name; });
}

// Returns copies, so a caller can walk the list while listeners are added or removed;
// display::reset removes them in such a loop.
std::vector<std::pair<ListenerId, TouchListener>> DisplayObject::eventListeners(
    const std::string& name) const {
    std::vector<std::pair<ListenerId, TouchListener>> out;
    for (const auto& l : listeners_) {
        if (l.name == name) out.emplace_back(l.id, l.fn);
    }
    return out;
}

// ---------------------------------------------------------------- Group

void Group::insert(const DisplayObjectPtr& child) { insert(numChildren() + 1, child); }

void Group::insert(int index, const DisplayObjectPtr& child) {
    if (removed_ || !child || child->removed_) return;
    // A group inside its own descendant would close a ring of parents, and walks up the tree such
    // as toContent would never end.
    for (const DisplayObject* p = this; p; p = p->parent_) {
        if (p == child.get()) {
            std::cerr << "A group cannot be inserted into itself or its own children\n";
            return;
        }
    }
    DisplayObjectPtr keep = child;  // detaching may drop the last other owner
    if (keep->parent_) keep->parent_->detach(keep.get());
    // Indices start at 1. The clamp comes after the detach, which may have shortened this very
    // group: moving child 1 of 3 to index 4 leaves two others, so it becomes 3, the end.
    index = std::clamp(index, 1, numChildren() + 1);
    children_.insert(children_.begin() + (index - 1), keep);
    keep->parent_ = this;
}

// Removing destroys the child for good. To move it elsewhere, insert it into the other group,
// which detaches it without destroying it.
void Group::remove(int index) {
    if (DisplayObjectPtr c = child(index)) c->removeSelf();
}

void Group::remove(const DisplayObjectPtr& c) {
    if (c && c->parent_ == this) c->removeSelf();
}

DisplayObjectPtr Group::child(int index) const {
    if (index < 1 || index > numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index - 1)];
}

int Group::indexOf(const DisplayObject* c) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == c) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Drops the group's reference, perhaps the last one, so callers keep their own while they still
// use the object. An object that is not a child is ignored.
void Group::detach(DisplayObject* c) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [c](const DisplayObjectPtr& p) { return p.get() == c; });
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    children_.erase(it);
}

void Group::destroy() {
    // The list is taken out first, so that whatever runs while the children are destroyed finds an
    // empty group. Children held elsewhere are destroyed as well and lose their parent pointer,
    // which would otherwise dangle.
    auto children = std::move(children_);
    children_.clear();
    for (auto& c : children) {
        c->parent_ = nullptr;
        c->destroy();
    }
    DisplayObject::destroy();
}

Bounds Group::localBox() const {
    // Keeps the default box out of the union: children spanning 10 to 20 and 30 to 40 give 10 to
    // 40, not 0 to 40. An empty group returns that default, and hidden children count like the
    // others.
    bool any = false;
    Bounds out;
    for (const auto& c : children_) {
        Bounds b = transformedBox(c->localBox(), c->toParent());
        if (!any) {
            out = b;
            any = true;
        } else {
            out.xMin = std::min(out.xMin, b.xMin);
            out.yMin = std::min(out.yMin, b.yMin);
            out.xMax = std::max(out.xMax, b.xMax);
            out.yMax = std::max(out.yMax, b.yMax);
        }
    }
    return out;
}

// ---------------------------------------------------------------- leaves

void Rect::setSize(double w, double h) {
    w_ = std::max(0.0, w);
    h_ = std::max(0.0, h);
}

void Circle::setRadius(double r) { radius_ = std::max(0.0, r); }

Polygon::Polygon(std::vector<Point> vertices) : vertices_(std::move(vertices)) {
    if (vertices_.empty()) return;
    // Shifts the vertices so that the centre of their box is the local origin; x and y then place
    // that centre. (0, 0), (100, 0), (0, 50) become (-50, -25), (50, -25), (-50, 25).
    const Bounds b = boxOf(vertices_);
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    for (Point& p : vertices_) p = {p.x - cx, p.y - cy};
}

Bounds Polygon::localBox() const {
    if (vertices_.empty()) return {};
    return boxOf(vertices_);
}

Line::Line(std::vector<Point> points) {
    // Keeps at least one point, which boxOf needs in localBox. Points are stored relative to the
    // first, which becomes x and y: a line from (10, 20) to (30, 20) stores (0, 0) and (20, 0).
    if (points.empty()) points.push_back({0, 0});
    origin_ = points.front();
    for (const Point& p : points) points_.push_back({p.x - origin_.x, p.y - origin_.y});
    x = origin_.x;
    y = origin_.y;
}

// Takes coordinates in the same space as the constructor. They are measured from the original
// first point, so moving the line by x and y does not change what to pass.
void Line::append(double px, double py) {
    if (removed_) return;
    points_.push_back({px - origin_.x, py - origin_.y});
}

Bounds Line::localBox() const { return boxOf(points_); }

Image::Image(const std::string& file, BaseDirectory dir, std::optional<Point> size) {
    std::string full = dir == BaseDirectory::Documents ? documentsPath(file) : resourcePath(file);
    // A denser variant is chosen only when the size is given; without one the size comes from the
    // bitmap's pixels, and a variant would change it. The choice is made once, so a later
    // setScreenSize does not reload the picture.
    path_ = size ? display::imageVariant(full, display::pixelScale()) : full;
    bitmap_ = detail::loadBitmap(path_);
    if (size) {
        w_ = std::max(0.0, size->x);
        h_ = std::max(0.0, size->y);
    } else if (bitmap_) {
        w_ = bitmap_->width();
        h_ = bitmap_->height();
    } else {
        // Nothing tells the size of a picture that is not there; keep it visible.
        w_ = h_ = 32;
    }
}

Image::~Image() = default;

void Image::setSize(double w, double h) {
    w_ = std::max(0.0, w);
    h_ = std::max(0.0, h);
}

bool Image::loaded() const { return bitmap_ != nullptr; }
double Image::naturalWidth() const { return bitmap_ ? bitmap_->width() : 0; }
double Image::naturalHeight() const { return bitmap_ ? bitmap_->height() : 0; }

void Image::destroy() {
    // Lets go of the bitmap now, even if someone still holds the removed image; loaded() is false
    // afterwards.
    bitmap_.reset();
    DisplayObject::destroy();
}

Text::Text(std::string text, std::string font, double size)
    : text_(std::move(text)), font_(std::move(font)), size_(size) {
    measure();
}

Text::~Text() = default;

void Text::setText(const std::string& text) {
    if (removed_ || text == text_) return;
    text_ = text;
    measure();
}

void Text::setSize(double size) {
    if (removed_ || size == size_) return;
    size_ = size;
    measure();
}

// Every change of text or size has to pass through here, or the width, height and version would no
// longer match what is shown.
void Text::measure() {
    Point m = detail::measureText(font_, size_, text_);
    w_ = m.x;
    h_ = m.y;
    ++version_;
}

void Text::destroy() {
    raster_.reset();
    DisplayObject::destroy();
}

// ---------------------------------------------------------------- display

namespace display {

std::shared_ptr<Group> stage() { return stageRef(); }

void reset() {
    auto& s = stageRef();
    while (s->numChildren() > 0) s->child(s->numChildren())->removeSelf();
    // The stage outlives every test; its listeners must not (they capture what they serve).
    for (const char* name : {events::touch, events::tap}) {
        for (const auto& [id, fn] : s->eventListeners(name)) s->removeEventListener(id);
    }
    s->x = s->y = s->rotation = 0;
    s->xScale = s->yScale = s->alpha = 1;
    s->isVisible = true;
    // Back to one pixel per content unit, with no margins.
    setScreenSize(static_cast<int>(contentWidth), static_cast<int>(contentHeight));
}

std::shared_ptr<Group> newGroup(Group* parent) { return placed(std::make_shared<Group>(), parent); }

std::shared_ptr<Rect> newRect(double left, double top, double w, double h, Group* parent) {
    // Negative sizes become 0 before the position is worked out. The caller gives the top left
    // corner while x and y hold the middle: 10, 20, 100, 40 puts the rectangle at (60, 40).
    auto r = std::make_shared<Rect>(std::max(0.0, w), std::max(0.0, h));
    r->x = left + r->width() / 2;
    r->y = top + r->height() / 2;
    return placed(r, parent);
}

std::shared_ptr<Circle> newCircle(double xCenter, double yCenter, double radius, Group* parent) {
    auto c = std::make_shared<Circle>(std::max(0.0, radius));
    c->x = xCenter;
    c->y = yCenter;
    return placed(c, parent);
}

std::shared_ptr<Polygon> newPolygon(double x, double y, std::vector<Point> vertices, Group* parent) {
    auto p = std::make_shared<Polygon>(std::move(vertices));
    p->x = x;
    p->y = y;
    return placed(p, parent);
}

std::shared_ptr<Line> newLine(double x1, double y1, double x2, double y2, Group* parent) {
    return placed(std::make_shared<Line>(std::vector<Point>{{x1, y1}, {x2, y2}}), parent);
}

std::shared_ptr<Image> newImage(const std::string& file, BaseDirectory dir, double left, double top,
                                Group* parent) {
    auto img = std::make_shared<Image>(file, dir, std::nullopt);
    img->x = left + img->width() / 2;
    img->y = top + img->height() / 2;
    return placed(img, parent);
}

// Unlike newImage, this sets no position; the caller does that afterwards.
std::shared_ptr<Image> newImageRect(const std::string& file, BaseDirectory dir, double w, double h,
                                    Group* parent) {
    return placed(std::make_shared<Image>(file, dir, Point{w, h}), parent);
}

std::shared_ptr<Image> newImageRect(const std::string& file, double w, double h, Group* parent) {
    return newImageRect(file, BaseDirectory::Resource, w, h, parent);
}

std::shared_ptr<Text> newText(const std::string& text, double left, double top, const std::string& font,
                              double size, Group* parent) {
    auto t = std::make_shared<Text>(text, font, size);
    t->x = left + t->width() / 2;
    t->y = top + t->height() / 2;
    return placed(t, parent);
}

namespace {
void collectHits(const DisplayObject& object, Point p, std::vector<DisplayObjectPtr>& out) {
    if (object.isGroup()) {
        // A hidden group hides its whole subtree, hit-testable leaves included. Its alpha is not
        // considered, and groups themselves are never reported.
        if (!object.isVisible) return;
        const auto& kids = static_cast<const Group&>(object).children();
        // Walks backwards, so that later children, which lie in front, come first in the result.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectHits(**it, p, out);
        return;
    }
    if (object.passesTouches) return;
    // A hit-testable leaf catches touches although hidden itself (the input blockers).
    const bool shown = object.isVisible && object.alpha > 0;
    if (!shown && !object.isHitTestable) return;
    Point local = object.contentToLocal(p.x, p.y);
    // For a flattened object the local point above is a mere (0, 0), which could fall inside the
    // box and count as a hit anywhere on the screen.
    if (!object.toContent().inverse()) return;
    Bounds b = object.localBox();
    // Tested in local space, so a rotated object is hit within its turned box. It is the box that
    // counts, not the shape: an empty corner beside a polygon is a hit. Edges belong to the box.
    if (local.x >= b.xMin && local.x <= b.xMax && local.y >= b.yMin && local.y <= b.yMax) {
        out.push_back(std::const_pointer_cast<DisplayObject>(object.shared_from_this()));
    }
}
}  // namespace

std::vector<DisplayObjectPtr> hitTest(double x, double y) {
    std::vector<DisplayObjectPtr> out;
    collectHits(*stageRef(), {x, y}, out);
    return out;
}

void setScreenSize(int pixelWidth, int pixelHeight) {
    Screen& s = screen();
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    // The smaller ratio lets the whole content fit; the spare room is split evenly, which makes
    // the origin zero or negative. If the content were 320 by 480, a 640 by 1136 screen would give
    // a scale of 2, a view of 320 by 568 and originY = -44.
    s.scale = std::min(pixelWidth / contentWidth, pixelHeight / contentHeight);
    s.viewW = pixelWidth / s.scale;
    s.viewH = pixelHeight / s.scale;
    s.originX = -(s.viewW - contentWidth) / 2;
    s.originY = -(s.viewH - contentHeight) / 2;
}

double pixelScale() { return screen().scale; }
double contentScaleX() { return 1 / screen().scale; }
double contentScaleY() { return 1 / screen().scale; }
double screenOriginX() { return screen().originX; }
double screenOriginY() { return screen().originY; }
double viewableContentWidth() { return screen().viewW; }
double viewableContentHeight() { return screen().viewH; }

std::string imageVariant(const std::string& fullPath, double scale) {
    auto slash = fullPath.find_last_of('/');
    auto dot = fullPath.find_last_of('.');
    // A dot before the last slash belongs to a folder name, not to an extension; the suffix then
    // goes at the end of the path.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = fullPath.size();
    auto withSuffix = [&](const char* suffix) {
        return fullPath.substr(0, dot) + suffix + fullPath.substr(dot);
    };
    if (scale >= 3) {
        if (std::string p = withSuffix("@ipad"); fileExists(p)) return p;
    }
    if (scale >= 2) {
        if (std::string p = withSuffix("@2"); fileExists(p)) return p;
    }
    return fullPath;
}

std::size_t textureMemoryUsed() { return detail::bitmapMemoryInUse(); }

bool saveScreenshot(const std::string& file) {
    auto& target = detail::offscreen();
    target.render(*stageRef());
    return target.savePng(file);
}

}  // namespace display
}  // namespace platform
