// A developer's window for the engine's input and sprites: drag the orange square
// (it takes the focus of its touch), tap the green circle, Ctrl+drag anywhere for a
// second, mirrored finger, and watch a generated sheet play its clip. The last
// touch and tap events are listed at the bottom with their ids.
//
//   tindora_inputdemo [--script] [app flags: --frames N --screenshot FILE ...]
//
// --script plays a fixed session through SDL's own event queue (press, drag and
// release on the square, a double tap on the circle, a two-finger pinch) and
// writes inputdemo-pinch.png while both fingers are down.
#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "support/testsheet.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    // Reached only by a value outside the four named phases; it gives the callers, which build a
    // std::string from the result, a valid empty text instead of a null pointer.
    return "";
}

// build() makes the scene and hangs listeners on it, script() queues timed mouse events, and the
// listeners report through note(). The listeners capture this, so a Demo has to stay in place and
// outlive the display objects that call it.
class Demo {
  public:
    explicit Demo(const fs::path& dir) : dir_(dir) {}

    // Texts grow to the right of where they were put.
    static std::shared_ptr<Text> leftText(const std::string& text, double left, double top, double size) {
        auto t = display::newText(text, left, top, "Helvetica", size);
        t->setReferencePoint(ReferencePoint::TopLeft);
        return t;
    }

    void build() {
        // Reaches from -200 to 680 across and from -200 to 520 down, well past the layout on each
        // side.
        auto bg = display::newRect(-200, -200, 880, 720);
        bg->setFillColor(20, 40, 70);
        leftText("Drag the square, tap the circle, Ctrl+drag: two fingers", 10, 6, 14);

        square_ = display::newRect(60, 90, 80, 80);
        square_->setFillColor(240, 140, 30);
        square_->addEventListener("touch", [this](TouchEvent& e) { return onSquare(e); });

        circle_ = display::newCircle(380, 130, 40);
        circle_->setFillColor(40, 190, 90);
        // Returning true takes the tap. The lambda may use tapText_ although it is assigned
        // further down, because it runs only when a tap arrives.
        circle_->addEventListener("tap", [this](TouchEvent& e) {
            ++taps_;
            note("tap numTaps=" + std::to_string(e.numTaps) + " id=" + std::to_string(e.id) + " -> circle");
            tapText_->setText("taps: " + std::to_string(taps_));
            return true;
        });
        tapText_ = leftText("taps: 0", 350, 180, 14);

        // Hears every touch that nothing above took, and marks each finger.
        display::stage()->addEventListener("touch", [this](TouchEvent& e) {
            note(std::string("touch ") + phaseName(e.phase) + " id=" + std::to_string(e.id) + " -> stage");
            mark(e);
            return false;
        });

        // The sheet has to be on disk before loadSheetFrames reads its frame list. If that load
        // fails, sprite_ and frameText_ stay null, which is harmless because only this block and
        // its listener use them.
        testsupport::writeTestSheet(dir_.string(), "demo", 30);
        if (auto frames = loadSheetFrames((dir_ / "demo.frames.json").string())) {
            auto set = newSpriteSet(newImageSheet((dir_ / "demo.png").string(), *frames), 1, 30);
            set->addClip("spin", {1, 30, 1500, 0});
            sprite_ = display::newSprite(set);
            sprite_->x = 240;
            sprite_->y = 150;
            sprite_->xScale = sprite_->yScale = 3;
            sprite_->prepare("spin");
            sprite_->play();
            frameText_ = leftText("frame 1", 205, 190, 12);
            // Added after frameText_ is made, since the listener dereferences it without a check.
            sprite_->addSpriteListener([this](SpriteEvent& e) {
                frameText_->setText(std::string(spritePhaseName(e.phase)) + " frame " +
                                    std::to_string(e.frame));
            });
        }

        // The number of lines made here is also the length of the log: note() keeps as many
        // entries as lines_ holds.
        for (int i = 0; i < 6; ++i) lines_.push_back(leftText(" ", 10, 220 + i * 16, 12));
    }

    // A session pushed through SDL's queue, as the window would receive it.
    void script() {
        struct Step {
            double at;
            Uint32 type;
            double x, y;
            bool ctrl;
        };
        const std::vector<Step> steps = {
            {300, SDL_MOUSEBUTTONDOWN, 100, 130, false}, {400, SDL_MOUSEMOTION, 120, 140, false},
            {500, SDL_MOUSEMOTION, 150, 160, false},     {600, SDL_MOUSEMOTION, 170, 170, false},
            {700, SDL_MOUSEBUTTONUP, 170, 170, false},   {900, SDL_MOUSEBUTTONDOWN, 380, 130, false},
            {950, SDL_MOUSEBUTTONUP, 381, 131, false},   {1050, SDL_MOUSEBUTTONDOWN, 380, 130, false},
            {1100, SDL_MOUSEBUTTONUP, 380, 130, false},  {1300, SDL_MOUSEBUTTONDOWN, 300, 230, true},
            {1400, SDL_MOUSEMOTION, 320, 250, true},     {1500, SDL_MOUSEMOTION, 340, 270, true},
            {1800, SDL_MOUSEBUTTONUP, 340, 270, true},
        };
        for (const Step& s : steps) {
            // Each delay counts from the call to script(), not from the step before. The step is
            // captured by value because the vector is gone when the timers fire.
            performWithDelay(s.at, [s](const TimerEvent&) {
                // SDL's mouse events carry no modifier keys, so Ctrl is set in SDL's global state,
                // and steps without it clear it again.
                SDL_SetModState(s.ctrl ? KMOD_LCTRL : KMOD_NONE);
                SDL_Event e;
                std::memset(&e, 0, sizeof e);
                e.type = s.type;
                // Turns layout coordinates into pixels: with an origin of -40 and a scale of 2, x
                // = 100 becomes (100 + 40) * 2 = 280.
                const int px = static_cast<int>((s.x - display::screenOriginX()) * display::pixelScale());
                const int py = static_cast<int>((s.y - display::screenOriginY()) * display::pixelScale());
                // SDL_Event is a union, so only the member that matches the type is filled in.
                if (s.type == SDL_MOUSEMOTION) {
                    e.motion.x = px;
                    e.motion.y = py;
                    e.motion.state = SDL_BUTTON_LMASK;
                } else {
                    e.button.x = px;
                    e.button.y = py;
                    e.button.button = SDL_BUTTON_LEFT;
                    e.button.state = s.type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                }
                // SDL copies the event into its queue, so the local variable may go out of scope.
                SDL_PushEvent(&e);
            });
        }
        // 1650 lies between the last Ctrl move at 1500 and the release at 1800, so both fingers
        // are still down.
        performWithDelay(1650, [](const TimerEvent&) { display::saveScreenshot("inputdemo-pinch.png"); });
    }

  private:
    bool onSquare(TouchEvent& e) {
        if (e.phase == TouchPhase::Began) {
            // With the focus, the square goes on getting this finger's events even when the finger
            // runs ahead of it.
            input::setFocus(square_, e.id);
            // Keeps the distance from finger to square so that it doesn't jump when grabbed: with
            // the square at 100 and the finger at 110, grabX_ is -10, and a move to 150 puts the
            // square at 140.
            grabX_ = square_->x - e.x;
            grabY_ = square_->y - e.y;
            square_->setFillColor(255, 220, 60);
        } else if (e.phase == TouchPhase::Moved) {
            square_->x = e.x + grabX_;
            square_->y = e.y + grabY_;
        } else {
            // Ended and Cancelled both come here, so a cancelled drag also gives up the focus and
            // regains its colour.
            input::setFocus(nullptr, e.id);
            square_->setFillColor(240, 140, 30);
        }
        note(std::string("touch ") + phaseName(e.phase) + " id=" + std::to_string(e.id) + " at (" +
             std::to_string(int(e.x)) + ", " + std::to_string(int(e.y)) + ") -> square");
        return true;
    }

    void mark(const TouchEvent& e) {
        // Indexing adds a null entry for a new id, hence the null checks below.
        auto& dot = markers_[e.id];
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            if (dot) dot->removeSelf();
            // Ends the life of the entry that dot refers to, so dot must not be used after this.
            markers_.erase(e.id);
            return;
        }
        if (!dot) {
            dot = display::newCircle(e.x, e.y, 12);
            dot->setFillColor(255, 255, 255, 160);
        }
        dot->x = e.x;
        dot->y = e.y;
    }

    // Rewrites every line on each call, oldest entry first. With six lines, a seventh entry pushes
    // out the first and entries 2 to 7 are shown; unused lines get a space.
    void note(const std::string& line) {
        log_.push_back(line);
        if (log_.size() > lines_.size()) log_.pop_front();
        for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i]->setText(i < log_.size() ? log_[i] : " ");
    }

    fs::path dir_;
    std::shared_ptr<Rect> square_;
    std::shared_ptr<Circle> circle_;
    std::shared_ptr<Text> tapText_, frameText_;
    std::shared_ptr<Sprite> sprite_;
    std::vector<std::shared_ptr<Text>> lines_;
    std::deque<std::string> log_;
    // Keyed by touch id; an entry lasts from the first event the stage hears for a finger until
    // its end or cancellation.
    std::map<std::uint64_t, std::shared_ptr<Circle>> markers_;
    double grabX_ = 0, grabY_ = 0;
    int taps_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    bool scripted = false;
    // Holds the arguments without --script, which is handled here and not passed to runApp. The
    // pointers still belong to argv.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--script") == 0) {
            scripted = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    // The process id keeps demos running at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("tindora-inputdemo-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Demo demo(dir);
    // The scene is built inside the callback, and script() follows build() so that its events find
    // the objects in place.
    int status = runApp(static_cast<int>(args.size()), args.data(), [&] {
        demo.build();
        if (scripted) demo.script();
        return true;
    });
    // Done while demo is still alive, because the listeners hold its address.
    display::reset();
    fs::remove_all(dir);
    return status;
}
