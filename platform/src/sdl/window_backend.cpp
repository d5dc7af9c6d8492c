// A real window: twice the content size at first, resizable (F11 for full screen),
// the content area letterboxed inside it, and the clock on real time that stands
// still while the window is minimised or hidden.
#include <SDL.h>

#include <cstring>
#include <iostream>

#include "core/backend.h"
#include "core/canvas.h"
#include "platform/accelerometer.h"
#include "platform/timer.h"

namespace platform::detail {
namespace {

class WindowBackend : public Backend {
  public:
    bool open() {
        window_ = SDL_CreateWindow("Tindora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(display::contentWidth * 2),
                                   static_cast<int>(display::contentHeight * 2), SDL_WINDOW_RESIZABLE);
        if (!window_) {
            std::cerr << "Could not open the window: " << SDL_GetError() << "\n";
            return false;
        }
        // The dummy driver has no display to wait for: asking it for vsync fails.
        const char* driver = SDL_GetCurrentVideoDriver();
        bool dummy = driver && std::strcmp(driver, "dummy") == 0;
        Uint32 flags = SDL_RENDERER_ACCELERATED | (dummy ? 0 : SDL_RENDERER_PRESENTVSYNC);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            std::cerr << "Could not create a renderer: " << SDL_GetError() << "\n";
            return false;
        }
        canvas_ = std::make_unique<Canvas>(renderer_, true);
        // Making the renderer may re-create the window, hiding and showing it: those
        // are no suspend and resume of the application.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        updateView();
        start_ = SDL_GetTicks64();
        nextFrame_ = 0;
        return true;
    }

    ~WindowBackend() override {
        canvas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool headless() const override { return false; }

    bool pollEvents() override {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) open = false;
            if (e.type == SDL_WINDOWEVENT) windowEvent(e.window);
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) toggleFullScreen();
            // A computer has no accelerometer: the space bar shakes it.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_SPACE && !e.key.repeat)
                accelerometer::injectShake();
            dispatchSdlEvent(e);
        }
        return open;
    }

    void runClock() override { clock::runFrame(now()); }

    void render(const Group& stage) override {
        updateView();
        canvas_->drawFrame(stage);
        SDL_RenderPresent(renderer_);
    }

    void waitForNextFrame() override {
        nextFrame_ += clock::kFrameMs;
        double wait = nextFrame_ - now();
        if (wait > 0) {
            SDL_Delay(static_cast<Uint32>(wait));
        } else if (wait < -250) {
            nextFrame_ = now();  // fell far behind (a debugger, a slow disk): do not race to catch up
        }
    }

  private:
    double now() const { return static_cast<double>(SDL_GetTicks64() - start_ - pausedTotal_); }

    void updateView() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
        display::setScreenSize(w, h);
        canvas_->setView(display::pixelScale(), display::screenOriginX(), display::screenOriginY());
    }

    void windowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                if (!clock::suspended()) {
                    pausedAt_ = SDL_GetTicks64();
                    clock::suspend();
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (clock::suspended()) {
                    pausedTotal_ += SDL_GetTicks64() - pausedAt_;
                    nextFrame_ = now();
                    clock::resume();
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                updateView();
                break;
            default:
                break;
        }
    }

    void toggleFullScreen() {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
    Uint64 start_ = 0, pausedAt_ = 0, pausedTotal_ = 0;
    double nextFrame_ = 0;
};

}  // namespace

std::unique_ptr<Backend> makeWindowBackend() {
    auto backend = std::make_unique<WindowBackend>();
    if (!backend->open()) return nullptr;
    return backend;
}

}  // namespace platform::detail
