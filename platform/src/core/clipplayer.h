// The timing of a sprite's clip: which frame shows at a moment of the clock, and
// which phase a step reports. Frames change on the clock's frames, so a step sees
// at most one phase: "loop" when a pass began again since the last step, else
// "next" when the frame changed, and "end" once the last pass is over (the player
// then stands paused on the clip's last frame).
#pragma once
#include <cmath>
#include <string>

namespace platform::detail {

struct ClipTiming {
    int count = 1;    // frames in the clip
    double time = 0;  // ms for one pass
    int loops = 0;    // passes; 0: for ever
};

enum class ClipPhase { None, Next, Loop, End };

class ClipPlayer {
  public:
    void prepare(const ClipTiming& timing) {
        timing_ = timing;
        if (timing_.count < 1) timing_.count = 1;
        if (!(timing_.time > 0)) timing_.time = timing_.count * (1000.0 / 30.0);
        elapsed_ = 0;
        playing_ = false;
        ended_ = false;
        shownFrame_ = 1;
        shownPass_ = 0;
    }

    void play(double now) {
        if (playing_) return;
        if (ended_) {  // a clip played out starts over
            elapsed_ = 0;
            ended_ = false;
            shownFrame_ = 1;
            shownPass_ = 0;
        }
        playing_ = true;
        since_ = now;
    }

    void pause(double now) {
        if (!playing_) return;
        elapsed_ += now - since_;
        playing_ = false;
    }

    // Shows frame n (1..count) of the current pass at once, playing or not.
    void setFrame(int n, double now) {
        n = n < 1 ? 1 : (n > timing_.count ? timing_.count : n);
        const double base = playing_ ? now - since_ : 0;
        elapsed_ = shownPass_ * timing_.time + (n - 1) * frameTime() - base;
        shownFrame_ = n;
        ended_ = false;
    }

    ClipPhase step(double now) {
        if (!playing_) return ClipPhase::None;
        const double t = elapsed_ + (now - since_);
        if (timing_.loops > 0 && t + 1e-6 >= timing_.loops * timing_.time) {
            playing_ = false;
            ended_ = true;
            elapsed_ = t;
            shownFrame_ = timing_.count;
            shownPass_ = timing_.loops - 1;
            return ClipPhase::End;
        }
        // Frames of the clock and of the clip often fall on the same instants; the
        // slack keeps rounding from showing a frame one display frame late.
        constexpr double kSlack = 1e-6;
        const long pass = static_cast<long>(std::floor(t / timing_.time + kSlack));
        int frame = 1 + static_cast<int>(std::floor((t - pass * timing_.time) / frameTime() + kSlack));
        if (frame < 1) frame = 1;
        if (frame > timing_.count) frame = timing_.count;
        ClipPhase phase = ClipPhase::None;
        if (pass != shownPass_) {
            phase = ClipPhase::Loop;
        } else if (frame != shownFrame_) {
            phase = ClipPhase::Next;
        }
        shownPass_ = pass;
        shownFrame_ = frame;
        return phase;
    }

    int frame() const { return shownFrame_; }
    bool playing() const { return playing_; }
    const ClipTiming& timing() const { return timing_; }

  private:
    double frameTime() const { return timing_.time / timing_.count; }

    ClipTiming timing_{};
    double elapsed_ = 0;  // play time before `since_`
    double since_ = 0;    // clock time when the play last (re)started
    bool playing_ = false;
    bool ended_ = false;
    int shownFrame_ = 1;
    long shownPass_ = 0;
};

}  // namespace platform::detail
