// The read-outs the screens feed: a number beside an icon that counts towards its
// new value, horizontal and vertical bars, the twelve-piece progress pie with its
// blinking next piece, and the hours:minutes:seconds display. None of them listens
// to the bus. Each `group` is placed by its owner.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/display.h"
#include "platform/timer.h"
#include "sprites/eblinker.h"

namespace tindora {

// A picture path (made with createIcon) or a ready display object.
using IconSource = std::variant<std::string, platform::DisplayObjectPtr>;

// What a counter stands for: a number, or a ready-made text such as "+5" or "3/10".
using CounterValue = std::variant<double, std::string>;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

class NumberWithIcon {
  public:
    static constexpr double kCountMs = 500;
    static constexpr double kMaxSteps = 15;

    struct Options {
        double textSize = 12;
        double scale = 1;
        std::optional<std::string> font{};
        std::string prefix{};
        std::string postfix{};
        double gap = 2;
        bool textLeft = false;
    };
    NumberWithIcon(CounterValue value, const IconSource& icon, Options options);
    NumberWithIcon(CounterValue value, const IconSource& icon)
        : NumberWithIcon(std::move(value), icon, Options{}) {}
    NumberWithIcon(const NumberWithIcon&) = delete;
    NumberWithIcon& operator=(const NumberWithIcon&) = delete;
    ~NumberWithIcon();

    // Counts from the current target to the value in at most 15 steps over about
    // 500 ms; a difference below 4 is shown at once.
    void setValue(double value);
    void addValue(double amount);
    const CounterValue& getValue() const { return curValue; }
    // Stops a count and shows the value at once, in its usual place.
    void setValueAtOnce(double value);
    // Shows the text as it is, without prefix, postfix or counting.
    void setText(const std::string& text);
    void setValueWithPrefix(const std::string& prefix, CounterValue value);
    void setValueWithText(const std::string& prefix, CounterValue value, const std::string& postfix);
    // Shows prefix, the value and postfix and puts the text back right of the icon.
    void showValue(const CounterValue& value);
    bool counting() const { return curAnimation != 0; }

    std::shared_ptr<platform::Group> group;
    platform::DisplayObjectPtr icon;
    std::shared_ptr<platform::Text> field;
    CounterValue curValue;
    double scale, dx;
    std::string prefix, postfix;
    platform::TimerId curAnimation = 0;

  private:
    void showText(const std::string& text);
    void placeRightOfIcon();
};

class ProgressBar {
  public:
    struct Options {
        std::optional<std::string> icon{};
        double minValue = 0;
        double maxValue = 100;
        bool displayValue = false;
        double textSize = 16;
        Rgb textColor{};
    };
    ProgressBar(const std::string& bar, const std::string& meter, Options options);

    void setValue(double value);
    double getValue() const { return value; }
    void addValue(double amount) { setValue(value + amount); }
    void setMinMax(double minimum, double maximum);

    double minValue, maxValue, value;
    bool displayValue;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> progressBar, progressMeter, icon;
    std::shared_ptr<platform::Text> valueDisplay;
};

// Fills upwards; the shaker's gauge.
class VerticalProgressBar {
  public:
    VerticalProgressBar(const std::string& bar, const std::string& meter, double minValue, double maxValue);
    void setValue(double value);
    void setTarget(const std::string& picture, double value);

    double minValue, maxValue;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> progressMeter, progressBar, target;
};

class ProgressPie {
  public:
    static constexpr int totalPieces = 12;
    static constexpr double kRadius = 15;
    static constexpr double kBlinkPeriod = 1350;

    struct Piece {
        std::shared_ptr<platform::Group> group;
        std::shared_ptr<platform::Image> empty, filler;
        bool full = false;
        void setFull(bool flag);
    };

    ProgressPie();
    // Shows the fraction as whole pieces; the piece after the last full one blinks.
    void update(double fraction);

    std::shared_ptr<platform::Group> group;
    std::vector<Piece> pieces;  // in fill order: pieces 11, 12, 1, 2, ..., 10
    std::optional<int> currentFilledUnits;
    std::shared_ptr<platform::Image> blinkingPiece;
    Blinker blinker;
};

class TimeDisplay {
  public:
    explicit TimeDisplay(double textSize = 16);
    void setLabel(const std::string& text, double textSize = 22);
    void setTimeInSeconds(double seconds);
    struct Time {
        double hours = 0, minutes = 0, seconds = 0;
    };
    void setTime(const Time& time);
    void setHours(double n);
    void setMinutes(double n);
    void setSeconds(double n);

    std::shared_ptr<platform::Text> hours, minutes, seconds;
    std::shared_ptr<platform::Group> timeGroup, group;

  private:
    std::vector<std::shared_ptr<platform::Text>> labels_;
};

// A text on a picture.
class TextWithBackground {
  public:
    TextWithBackground(const std::string& text, const std::string& picture, double textSize = 14);
    std::shared_ptr<platform::Group> group;
};

// Kept for the screens that name it; it shows nothing.
class LabeledCounter {
  public:
    LabeledCounter();
    void setValue(double) {}
    std::shared_ptr<platform::Group> group;
};

// The picture of `source` inserted into `parent` (an icon path through createIcon).
platform::DisplayObjectPtr makeIcon(const IconSource& source, platform::Group& parent);
// The size of an object on screen in its parent: its box times its scale.
double shownWidth(const platform::DisplayObject& o);
double shownHeight(const platform::DisplayObject& o);
// Puts the middle of what an object draws (its box, scaled) on (x, y) of its parent.
void centreOn(platform::DisplayObject& o, double x, double y);

}  // namespace tindora
