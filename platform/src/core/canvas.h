// Draws display objects through an SDL renderer (a window's or a software one on
// a surface). Shapes turn into triangles for SDL_RenderGeometry, so that rotation,
// scale and alpha are handled alike; a filled rectangle that stays upright on
// screen (the sky, covers, bars) is sent as a rectangle, and an upright picture
// as a copy. What lies wholly outside the output is not sent at all.
#pragma once
#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "core/bitmap.h"
#include "platform/display.h"

namespace platform::detail {

class Canvas {
  public:
    // `smooth`: filter scaled textures (the window); the software canvas stays exact.
    explicit Canvas(SDL_Renderer* renderer, bool smooth = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Content coordinates map to pixels as (c - origin) * scale.
    void setView(double scale, double originX, double originY);
    double scale() const { return scale_; }
    Transform2D contentToScreen() const;

    // Clears, draws the stage, and retires textures that have not been used for a while.
    void drawFrame(const Group& stage);

    void fillConvex(const std::vector<Point>& local, const Transform2D& toScreen, Color color, double alpha);
    // Segments of the given width in local units; closed adds the last-to-first segment.
    void strokePath(const std::vector<Point>& local, bool closed, double width, const Transform2D& toScreen,
                    Color color, double alpha);
    // The bitmap stretched over a local box, tinted by `tint` (alpha in tint.a * alpha).
    void drawBitmap(const std::shared_ptr<Bitmap>& bitmap, const Bounds& box, const Transform2D& toScreen,
                    Color tint, double alpha);
    // A part of the bitmap (`source` in its pixels) stretched over a local box: a sheet's frame.
    void drawBitmapPart(const std::shared_ptr<Bitmap>& bitmap, const Bounds& source, const Bounds& box,
                        const Transform2D& toScreen, Color tint, double alpha);
    // The stand-in for a picture that could not be loaded.
    void drawPlaceholder(const Bounds& box, const Transform2D& toScreen, double alpha);

  private:
    SDL_Texture* texture(const std::shared_ptr<Bitmap>& bitmap);
    SDL_Texture* decodedInPlace(Bitmap& bitmap);
    // False when the points' bounding box lies wholly outside the renderer's output.
    bool inView(const SDL_Vertex* v, std::size_t n) const;
    // The frame's record of what it sent, while display::recordDraws is on.
    void recordTriangles(const Bitmap* bitmap, const SDL_Vertex* v, const int* indices, std::size_t n);
    struct Entry {
        SDL_Texture* texture;
        std::uint64_t lastFrame;
        std::weak_ptr<Bitmap> bitmap;
    };
    SDL_Renderer* renderer_;
    bool smooth_;
    bool software_ = false;  // the renderer draws into memory: its textures are surfaces
    double scale_ = 1, originX_ = 0, originY_ = 0;
    std::uint64_t frame_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;  // the renderer's pixels, asked once a frame
    std::unordered_map<std::uint64_t, Entry> textures_;
    std::vector<SDL_Vertex> vertices_;
};

// A 480 x 320 software canvas on a surface: the headless screen and the screenshots.
class Offscreen {
  public:
    Offscreen();
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    void render(const Group& stage);
    bool savePng(const std::string& file);
    SDL_Surface* surface() const { return surface_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
};

Offscreen& offscreen();

}  // namespace platform::detail
