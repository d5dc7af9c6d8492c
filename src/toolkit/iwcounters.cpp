/*
 * Draws small read-outs: constructors build a group with its pictures and texts, and setters then
 * work on those objects. In NumberWithIcon, curValue is the target while a timer draws the numbers
 * on the way to it, so curValue and curAnimation must be kept in step. ProgressPie remembers its
 * last piece count and hands the next piece to a blinker. Texts may be scaled, so side-by-side
 * layout goes by shownWidth().
 */
#include "toolkit/iwcounters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/global.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "platform/tween.h"

namespace tindora {
namespace {
using Messages::formatNumber;

std::string valueText(const CounterValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return formatNumber(std::get<double>(v));
}

std::shared_ptr<platform::Text> blackText(const std::string& text, double size, platform::Group* parent,
                                          std::optional<std::string> font = {}) {
    auto t = BlurryTextFixer::newText(text, 0, 0, std::move(font), size, parent);
    t->setTextColor(0, 0, 0);
    return t;
}

std::shared_ptr<platform::Image> iconInto(const std::string& path, platform::Group& parent) {
    auto image = createIcon(path);
    parent.insert(image);
    return image;
}

// A plain picture at its natural size, centred on its parent's origin.
std::shared_ptr<platform::Image> centredImage(const std::string& path, platform::Group& parent) {
    auto image = platform::display::newImage(path, platform::BaseDirectory::Resource, 0, 0, &parent);
    image->x = 0;
    image->y = 0;
    return image;
}

std::string twoDigits(double n) {
    // Rounded down, so 59.9 shows 59; 7 becomes 07 and 123 keeps its three digits.
    const long long whole = static_cast<long long>(std::floor(n));
    return (whole < 10 ? "0" : "") + std::to_string(whole);
}

}  // namespace

double shownWidth(const platform::DisplayObject& o) { return o.width() * std::abs(o.xScale); }
double shownHeight(const platform::DisplayObject& o) { return o.height() * std::abs(o.yScale); }

void centreOn(platform::DisplayObject& o, double x, double y) {
    // The box's centre is an offset from the origin that scales with the object: a box from 0 to
    // 40 at xScale 0.5, centred on 100, gives x = 90. Rotation isn't taken into account.
    const auto b = o.localBox();
    o.x = x - (b.xMin + b.xMax) / 2 * o.xScale;
    o.y = y - (b.yMin + b.yMax) / 2 * o.yScale;
}

platform::DisplayObjectPtr makeIcon(const IconSource& source, platform::Group& parent) {
    if (const auto* path = std::get_if<std::string>(&source)) return iconInto(*path, parent);
    const auto& object = std::get<platform::DisplayObjectPtr>(source);
    if (object) parent.insert(object);
    return object;
}

// ---- NumberWithIcon

NumberWithIcon::NumberWithIcon(CounterValue value, const IconSource& iconSource, Options options)
    : curValue(std::move(value)),
      scale(options.scale),
      dx(options.gap),
      prefix(std::move(options.prefix)),
      postfix(std::move(options.postfix)) {
    group = platform::display::newGroup();
    field = blackText(prefix + valueText(curValue) + postfix, options.textSize, group.get(), options.font);
    icon = makeIcon(iconSource, *group);
    if (icon) {
        icon->x = 0;
        icon->y = 0;
        icon->xScale = icon->yScale = scale;
    }
    // The left place holds only until the text next changes, as showText() puts it right of the
    // icon.
    if (options.textLeft) {
        field->x = -(scale * (icon ? icon->width() : 0) + 2 * dx);
        field->y = -2;
    } else {
        placeRightOfIcon();
    }
}

// The timer's callback uses `this`, so it must not outlive the counter.
NumberWithIcon::~NumberWithIcon() { platform::cancelTimer(curAnimation); }

void NumberWithIcon::placeRightOfIcon() {
    // The field is placed by its middle, so x must follow the text's width: an icon 30 wide, gap 2
    // and text 20 give 15 + 2 + 10 = 27.
    const double iconHalf = icon ? scale * icon->width() / 2 : 0;
    field->x = iconHalf + dx + shownWidth(*field) / 2;
    field->y = 0;
}

void NumberWithIcon::showText(const std::string& text) {
    field->setText(text);
    placeRightOfIcon();
}

// Only draws: curValue stays as it is, which lets a count show the numbers in between.
void NumberWithIcon::showValue(const CounterValue& value) { showText(prefix + valueText(value) + postfix); }

void NumberWithIcon::setValue(double value) {
    // A running count jumps to its target first, and the new one starts from there, not from the
    // number shown halfway.
    if (curAnimation) {
        platform::cancelTimer(curAnimation);
        curAnimation = 0;
        showValue(curValue);
    }
    // A text has no number to count from; the difference becomes 0 and the value is shown at once.
    const double from = std::holds_alternative<double>(curValue) ? std::get<double>(curValue) : value;
    const double d = value - from;
    // Steps of 2 until the cap: 100 to 110 takes 5 steps, 100 ms apart. From 100 to 200, 50 steps
    // are cut to 15, about 33 ms apart and 6.67 each.
    double n = std::abs(d) / 2;
    curValue = value;
    if (n < 2) {
        showValue(value);
        return;
    }
    n = std::min(n, kMaxSteps);
    const double interval = std::max(1.0, kCountMs / n);
    const double step = d / n;
    showValue(from);
    // Keeps the fraction that the shown number drops: 106.67 shows 106, then 113.33 shows 113. It
    // sits behind a pointer because the lambda can't change its own captures.
    auto running = std::make_shared<double>(from);
    curAnimation = platform::performWithDelay(
        interval,
        [this, running, step, value](const platform::TimerEvent&) {
            *running += step;
            // Adding fractions may not hit the target exactly, so reaching or passing it ends the
            // count, and the exact value is shown.
            if ((step > 0 && *running >= value) || (step < 0 && *running <= value)) {
                showValue(value);
                platform::cancelTimer(curAnimation);
                curAnimation = 0;
                return;
            }
            showValue(std::floor(*running));
        },
        0);
}

void NumberWithIcon::setValueAtOnce(double value) {
    platform::cancelTimer(curAnimation);
    curAnimation = 0;
    curValue = value;
    showValue(value);
}

void NumberWithIcon::addValue(double amount) {
    // Adds to the target, not to the number shown: at 100, two calls of 50 in a row end at 200. A
    // text counts as 0.
    const double base = std::holds_alternative<double>(curValue) ? std::get<double>(curValue) : 0;
    setValue(base + amount);
}

void NumberWithIcon::setText(const std::string& text) { showText(text); }

void NumberWithIcon::setValueWithPrefix(const std::string& newPrefix, CounterValue value) {
    curValue = std::move(value);
    prefix = newPrefix;
    // The postfix is left out here but kept in the member, so the next showValue() brings it back.
    showText(prefix + valueText(curValue));
}

void NumberWithIcon::setValueWithText(const std::string& newPrefix, CounterValue value,
                                      const std::string& newPostfix) {
    curValue = std::move(value);
    prefix = newPrefix;
    postfix = newPostfix;
    showValue(curValue);
}

// ---- ProgressBar

ProgressBar::ProgressBar(const std::string& bar, const std::string& meter, Options options)
    : minValue(options.minValue),
      maxValue(options.maxValue),
      value(options.maxValue),
      displayValue(options.displayValue) {
    group = platform::display::newGroup();
    progressBar = iconInto(bar, *group);
    progressMeter = iconInto(meter, *group);
    const double bw = progressBar->width(), bh = progressBar->height();
    const double mh = progressMeter->height();
    double centreY = 0;
    if (options.icon) {
        icon = iconInto(*options.icon, *group);
        centreY = icon->height() / 2;
        icon->x = 0;
        icon->y = centreY;
        progressMeter->y = centreY;
    } else {
        progressMeter->y = -(bh - mh) / 8;
    }
    progressBar->x = bw / 2;
    progressBar->y = centreY;
    // The meter grows from its left edge, which stays where the full meter's is.
    progressMeter->x = bw / 2;
    // Switched after x is set: until here x means the meter's middle, laid on the bar's middle,
    // and from here on its left edge.
    progressMeter->setReferencePoint(platform::ReferencePoint::CenterLeft);
    if (displayValue) {
        valueDisplay = BlurryTextFixer::newText(formatNumber(minValue) + "/" + formatNumber(maxValue), bw / 2,
                                                centreY, std::nullopt, options.textSize, group.get());
        valueDisplay->setTextColor(options.textColor.r, options.textColor.g, options.textColor.b);
    }
    if (icon) group->insert(icon);  // over the bar and the meter
}

void ProgressBar::setValue(double v) {
    value = v;
    // minValue and maxValue must differ. From 0 to 200, a value of 50 scales the meter to 0.25. At
    // minValue the scale stays at 0.01 and the meter is hidden instead.
    double f = (value - minValue) / (maxValue - minValue);
    if (f < 0.01) f = 0.01;
    progressMeter->xScale = f;
    if (valueDisplay) valueDisplay->setText(formatNumber(value) + "/" + formatNumber(maxValue));
    progressMeter->isVisible = value != minValue;
}

void ProgressBar::setMinMax(double minimum, double maximum) {
    minValue = minimum;
    maxValue = maximum;
    setValue(value);
}

// ---- VerticalProgressBar

VerticalProgressBar::VerticalProgressBar(const std::string& bar, const std::string& meter, double minimum,
                                         double maximum)
    : minValue(minimum), maxValue(maximum) {
    group = platform::display::newGroup();
    progressMeter = centredImage(meter, *group);
    progressBar = centredImage(bar, *group);
    // The meter stands on its bottom edge and grows upwards.
    progressMeter->setReferencePoint(platform::ReferencePoint::BottomCenter);
}

void VerticalProgressBar::setValue(double v) {
    double f = (v - minValue) / maxValue;
    if (f <= 0) f = 0.001;
    if (f >= 1) f = 1;
    progressMeter->yScale = f;
}

void VerticalProgressBar::setTarget(const std::string& picture, double v) {
    if (target) target->removeSelf();
    target = centredImage(picture, *group);
    const double mh = progressMeter->height();
    target->x = target->width() / 4 - 6;
    target->y = mh * (maxValue - v) - mh / 2;
}

// ---- ProgressPie

void ProgressPie::Piece::setFull(bool flag) {
    // Unchanged pieces return here, so only newly filled ones fade in; emptying hides at once.
    if (full == flag) return;
    full = flag;
    filler->isVisible = flag;
    if (flag) platform::transition::from(filler, {.alpha = 0.0});
}

ProgressPie::ProgressPie() {
    group = platform::display::newGroup();
    const std::string folder = "zzResources/Interface/Widgets/ProgressPie/";
    std::vector<Piece> byNumber(totalPieces);
    for (int n = 1; n <= totalPieces; ++n) {
        Piece& p = byNumber[n - 1];
        p.group = platform::display::newGroup(group.get());
        p.empty = iconInto(folder + "Empty" + std::to_string(n) + ".png", *p.group);
        p.filler = iconInto(folder + "Full" + std::to_string(n) + ".png", *p.group);
        p.empty->x = p.empty->y = p.filler->x = p.filler->y = 0;
        p.filler->isVisible = false;
        // Pieces sit 30 degrees apart, clockwise as y grows downwards: piece 1 at (15, 0), piece 4
        // at (0, 15).
        const double a = 30.0 * (n - 1);
        const double rad = a * std::numbers::pi / 180;
        p.group->x = kRadius * std::cos(rad);
        p.group->y = kRadius * std::sin(rad);
        p.group->rotation = a + 66;
    }
    // k = 1 gives index 10, which is piece 11; k = 3 wraps to index 0, piece 1; k = 12 ends at
    // index 9, piece 10.
    for (int k = 1; k <= totalPieces; ++k) pieces.push_back(byNumber[(k + 9) % totalPieces]);
    update(1);
}

void ProgressPie::update(double fraction) {
    // The 0.01 makes up for rounding: a product of 2.9999999 still counts as 3 pieces.
    const int m = static_cast<int>(std::floor(totalPieces * fraction + 0.01));
    // The same count returns early and leaves the current blink undisturbed. The optional is empty
    // on the first call, so the constructor's update(1) gets through.
    if (currentFilledUnits && *currentFilledUnits == m) return;
    for (int k = 0; k < totalPieces; ++k) pieces[k].setFull(k < m);
    if (blinkingPiece) blinker.stopBlink(blinkingPiece, true);
    blinkingPiece.reset();
    if (m >= 0 && m < totalPieces) {
        blinkingPiece = pieces[m].filler;
        // Shown without setting `full`, so a later setFull(true) still counts as a change. With
        // all 12 pieces full, nothing blinks.
        blinkingPiece->isVisible = true;
        blinker.blink(blinkingPiece, kBlinkPeriod, 1, 0.2);
    }
    currentFilledUnits = m;
}

// ---- TimeDisplay

TimeDisplay::TimeDisplay(double textSize) {
    group = platform::display::newGroup();
    timeGroup = platform::display::newGroup(group.get());
    // These sample texts fix the positions once; later times change the text only, so the parts
    // don't shift as the digits change.
    hours = blackText("24:", textSize, timeGroup.get());
    minutes = blackText("00:", textSize, timeGroup.get());
    seconds = blackText("00", textSize, timeGroup.get());
    const double hw = shownWidth(*hours), mw = shownWidth(*minutes), sw = shownWidth(*seconds);
    hours->x = hw / 2;
    minutes->x = hw + mw / 2;
    seconds->x = hw + mw + sw / 2;
    timeGroup->x = -(hw + mw + sw) / 4;
    timeGroup->y = -shownHeight(*hours) + 5;
}

void TimeDisplay::setLabel(const std::string& text, double textSize) {
    auto label = blackText(text, textSize, group.get());
    double left = timeGroup->x;
    // Each label goes left of the earlier ones. With the time at -20, a first label 30 wide is
    // centred at -39 and ends at -54, where the next one starts.
    for (const auto& l : labels_) left = std::min(left, l->x - shownWidth(*l) / 2);
    label->x = left - 4 - shownWidth(*label) / 2;
    label->y = timeGroup->y + hours->y;
    labels_.push_back(label);
}

void TimeDisplay::setTimeInSeconds(double total) {
    // 3725 gives 1, 2 and 5. Hours don't wrap at a day: 90000 shows 25.
    const double h = std::floor(total / 3600);
    const double rest = total - h * 3600;
    const double m = std::floor(rest / 60);
    setTime({.hours = h, .minutes = m, .seconds = rest - m * 60});
}

void TimeDisplay::setTime(const Time& time) {
    setHours(time.hours);
    setMinutes(time.minutes);
    setSeconds(time.seconds);
}

void TimeDisplay::setHours(double n) { hours->setText(twoDigits(n) + ":"); }
void TimeDisplay::setMinutes(double n) { minutes->setText(twoDigits(n) + ":"); }
void TimeDisplay::setSeconds(double n) { seconds->setText(twoDigits(n)); }

// ---- TextWithBackground, LabeledCounter

TextWithBackground::TextWithBackground(const std::string& text, const std::string& picture, double textSize) {
    group = platform::display::newGroup();
    auto background =
        platform::display::newImage(picture, platform::BaseDirectory::Resource, 0, 0, group.get());
    BlurryTextFixer::newText(text, background->width() / 2, background->height() / 2, std::nullopt, textSize,
                             group.get());
}

// An empty group, so an owner can place it like the other read-outs.
LabeledCounter::LabeledCounter() { group = platform::display::newGroup(); }

}  // namespace tindora
