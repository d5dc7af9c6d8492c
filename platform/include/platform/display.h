// The display tree: groups of rectangles, circles, polygons, lines, images and
// texts, positioned in the 480 x 320 content area. The tree owns its objects;
// a removed object stays a valid handle on which everything is a harmless no-op.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/touch.h"

namespace platform {

namespace detail {
class Canvas;
struct Bitmap;
}  // namespace detail

// Colours are 0-255 components, alpha included.
struct Color {
    double r = 255, g = 255, b = 255, a = 255;
};

struct Point {
    double x = 0, y = 0;
};

struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
};

// An affine map p' = (a x + c y + tx, b x + d y + ty).
struct Transform2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Transform2D then(const Transform2D& outer) const;  // outer after this
    std::optional<Transform2D> inverse() const;
};

// Reference points: codes c, tl, tc, tr, cr, br, bc, bl, cl.
enum class ReferencePoint {
    Center,
    TopLeft,
    TopCenter,
    TopRight,
    CenterRight,
    BottomRight,
    BottomCenter,
    BottomLeft,
    CenterLeft
};
std::optional<ReferencePoint> referencePointFromCode(std::string_view code);

enum class BaseDirectory { Resource, Documents };

class Group;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    // The position of the reference point in the parent's coordinates; scale and
    // rotation (degrees, clockwise) turn about the reference point.
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;
    double alpha = 1;  // 0..1
    bool isVisible = true;
    bool isHitTestable = false;  // hit even while hidden (isVisible false or alpha 0)
    // Shown but never hit: a mask laid over a list, through whose open part the list's
    // items are touched.
    bool passesTouches = false;

    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    Group* parent() const { return parent_; }
    // Detaches the object and destroys its subtree. Later calls on it do nothing.
    void removeSelf();
    bool removed() const { return removed_; }

    // Unscaled local size; a group's is the box of its children's transformed boxes.
    double width() const { return localBox().width(); }
    double height() const { return localBox().height(); }
    // The box of the object in its own coordinates (the reference point's frame
    // before it is moved there: a rectangle's box is centred on its origin).
    virtual Bounds localBox() const = 0;

    // Moves the reference point and x, y with it, so the object stays in place.
    void setReferencePoint(ReferencePoint point);
    void setReferencePoint(std::string_view code);  // an unknown code is ignored with a warning

    // Local coordinates are the object's own (a group's are its children's).
    Transform2D toParent() const;
    Transform2D toContent() const;
    Point localToContent(double lx, double ly) const;
    Point contentToLocal(double cx, double cy) const;
    // The axis-aligned box of the transformed object in content coordinates.
    Bounds contentBounds() const;

    // Listener storage; dispatch belongs to the input code.
    ListenerId addEventListener(const std::string& name, TouchListener listener);
    void removeEventListener(ListenerId id);
    bool hasEventListener(const std::string& name) const;
    // A snapshot, in registration order, so a listener may add or remove others.
    std::vector<std::pair<ListenerId, TouchListener>> eventListeners(const std::string& name) const;

    virtual bool isGroup() const { return false; }

    // Drawing, for the renderers.
    virtual void draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const = 0;

  protected:
    DisplayObject() = default;
    // The reference point in local coordinates.
    Point referenceOffset() const;
    // Groups and lines keep the point chosen when it was set; shapes follow their size.
    virtual bool keepsFixedReference() const { return false; }
    virtual void destroy();  // frees what the object holds; the subtree for groups

    std::optional<ReferencePoint> reference_;
    Point fixedReference_;
    bool removed_ = false;

  private:
    friend class Group;
    struct Listener {
        ListenerId id;
        std::string name;
        TouchListener fn;
    };
    Group* parent_ = nullptr;
    std::vector<Listener> listeners_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
  public:
    Group() = default;
    // Puts the child on top; a child of another group moves here keeping its local x, y.
    void insert(const DisplayObjectPtr& child);
    // 1-based index clamped to [1, numChildren + 1]; index 1 is at the bottom.
    void insert(int index, const DisplayObjectPtr& child);
    // Removes and destroys the child at a 1-based index, or the given child.
    void remove(int index);
    void remove(const DisplayObjectPtr& child);
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObjectPtr child(int index) const;  // 1-based; null out of range
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    // The 1-based index of a child, 0 when it is not one.
    int indexOf(const DisplayObject* child) const;

    Bounds localBox() const override;
    bool isGroup() const override { return true; }
    void draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const override;

  protected:
    void destroy() override;
    bool keepsFixedReference() const override { return true; }

  private:
    friend class DisplayObject;
    void detach(DisplayObject* child);
    std::vector<DisplayObjectPtr> children_;
};

// A shape with a fill and an outline.
class Shape : public DisplayObject {
  public:
    Color fillColor{255, 255, 255, 255};
    Color strokeColor{255, 255, 255, 255};
    double strokeWidth = 0;
    void setFillColor(double r, double g, double b, double a = 255) { fillColor = {r, g, b, a}; }
    void setStrokeColor(double r, double g, double b, double a = 255) { strokeColor = {r, g, b, a}; }

  protected:
    Shape() = default;
};

class Rect : public Shape {
  public:
    Rect(double w, double h) : w_(w), h_(h) {}
    void setSize(double w, double h);
    Bounds localBox() const override { return {-w_ / 2, -h_ / 2, w_ / 2, h_ / 2}; }
    void draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const override;

  private:
    double w_, h_;
};

class Circle : public Shape {
  public:
    explicit Circle(double radius) : radius_(radius) {}
    double radius() const { return radius_; }
    void setRadius(double r);
    Bounds localBox() const override { return {-radius_, -radius_, radius_, radius_}; }
    void draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const override;

  private:
    double radius_;
};

// A filled convex polygon; its vertices are kept centred on their box.
class Polygon : public Shape {
  public:
    explicit Polygon(std::vector<Point> vertices);
    const std::vector<Point>& vertices() const { return vertices_; }
    Bounds localBox() const override;
    void draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const override;

  private:
    std::vector<Point> vertices_;
};

// A polyline that can grow; points are relative to its first point, its origin.
class Line : public DisplayObject {
  public:
    Color color{255, 255, 255, 255};
    double strokeWidth = 1;
    explicit Line(std::vector<Point> points);
    void setColor(double r, double g, double b, double a = 255) { color = {r, g, b, a}; }
    // Adds a point given in the same coordinates as the line's x, y at creation.
    void append(double px, double py);
    const std::vector<Point>& points() const { return points_; }
    Bounds localBox() const override;
    void draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const override;

  protected:
    bool keepsFixedReference() const override { return true; }

  private:
    Point origin_;  // the first point in creation coordinates
    std::vector<Point> points_;
};

class Image : public DisplayObject {
  public:
    // Loads the picture; a picture that cannot be loaded becomes a visible
    // placeholder of the requested size (reported once per file on standard error).
    Image(const std::string& file, BaseDirectory dir, std::optional<Point> size);
    ~Image() override;
    void setSize(double w, double h);
    bool loaded() const;
    // The file actually used, after the variant choice ("@2", "@ipad").
    const std::string& path() const { return path_; }
    double naturalWidth() const;
    double naturalHeight() const;
    Bounds localBox() const override { return {-w_ / 2, -h_ / 2, w_ / 2, h_ / 2}; }
    void draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const override;

  protected:
    void destroy() override;

  private:
    std::string path_;
    std::shared_ptr<detail::Bitmap> bitmap_;
    double w_ = 0, h_ = 0;
};

class Text : public DisplayObject {
  public:
    Text(std::string text, std::string font, double size);
    ~Text() override;
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }
    double size() const { return size_; }
    void setSize(double size);
    Color color{255, 255, 255, 255};
    void setTextColor(double r, double g, double b, double a = 255) { color = {r, g, b, a}; }
    Bounds localBox() const override { return {-w_ / 2, -h_ / 2, w_ / 2, h_ / 2}; }
    void draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const override;

  protected:
    void destroy() override;

  private:
    void measure();
    std::string text_, font_;
    double size_;
    double w_ = 0, h_ = 0;
    std::uint64_t version_ = 0;
    mutable std::shared_ptr<detail::Bitmap> raster_;  // rasterised at rasterScale_
    mutable double rasterScale_ = 0;
    mutable std::uint64_t rasterVersion_ = 0;
};

// Creating an object puts it on top of `parent`, or of the stage when none is given.
namespace display {

constexpr double contentWidth = 480;
constexpr double contentHeight = 320;

// The root of everything drawn.
std::shared_ptr<Group> stage();
// Destroys every object on the stage and sets the screen back to the content size.
void reset();

std::shared_ptr<Group> newGroup(Group* parent = nullptr);
// Top-left corner at (left, top); the reference point is the centre.
std::shared_ptr<Rect> newRect(double left, double top, double w, double h, Group* parent = nullptr);
std::shared_ptr<Circle> newCircle(double xCenter, double yCenter, double radius, Group* parent = nullptr);
// Vertices around the polygon's centre, which is put at (x, y).
std::shared_ptr<Polygon> newPolygon(double x, double y, std::vector<Point> vertices, Group* parent = nullptr);
std::shared_ptr<Line> newLine(double x1, double y1, double x2, double y2, Group* parent = nullptr);
// At natural size, top-left corner at (left, top).
std::shared_ptr<Image> newImage(const std::string& file, BaseDirectory dir = BaseDirectory::Resource,
                                double left = 0, double top = 0, Group* parent = nullptr);
// At a given size (with the "@2"/"@ipad" variants), centred on the parent's origin.
std::shared_ptr<Image> newImageRect(const std::string& file, BaseDirectory dir, double w, double h,
                                    Group* parent = nullptr);
std::shared_ptr<Image> newImageRect(const std::string& file, double w, double h, Group* parent = nullptr);
// Top-left corner at (left, top).
std::shared_ptr<Text> newText(const std::string& text, double left, double top, const std::string& font,
                              double size, Group* parent = nullptr);

// The leaves under a content point, topmost first: every group above visible,
// the leaf shown (visible, alpha above 0) or hit-testable, the point inside its
// transformed box. The fill's own alpha does not matter.
std::vector<DisplayObjectPtr> hitTest(double x, double y);

// The screen: content scale (screen pixels per content unit, letterboxed) and
// the content coordinates of the screen's edges (beyond 0..480 in the bands).
void setScreenSize(int pixelWidth, int pixelHeight);
double pixelScale();
// Content units per device pixel, in x and in y (1 / pixelScale() when letterboxed).
double contentScaleX();
double contentScaleY();
double screenOriginX();
double screenOriginY();
double viewableContentWidth();
double viewableContentHeight();

// Resolves an image file for a given size: the "@ipad" file at scale >= 3, the
// "@2" file at scale >= 2, when they exist, else the file itself.
std::string imageVariant(const std::string& fullPath, double scale);

// Bytes of decoded pictures held outside the renderer: pictures not drawn yet and
// every text's raster (a drawn picture lives in its texture).
std::size_t textureMemoryUsed();

// Writes the content area, 480 x 320, as PNG; false (with a line on standard error) on failure.
bool saveScreenshot(const std::string& file);

}  // namespace display
}  // namespace platform
