// Modal alerts drawn by the engine: a dimmed screen, a light panel with the title,
// the message and the buttons (side by side for one or two, stacked for three).
#include "platform/alert.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>
#include <sstream>

#include "core/modal.h"
#include "platform/timer.h"

namespace platform::alert {
namespace {

constexpr const char* kFont = "DejaVuSans";
constexpr double kPanelWidth = 284;
constexpr double kPadding = 14;
constexpr double kTitleSize = 16;
constexpr double kMessageSize = 13;
constexpr double kButtonSize = 15;
constexpr double kButtonHeight = 38;
constexpr Color kPanel{244, 244, 247, 250};
constexpr Color kPanelEdge{150, 150, 160, 255};
constexpr Color kButton{232, 234, 241, 255};
constexpr Color kButtonPressed{200, 206, 222, 255};
constexpr Color kButtonEdge{188, 190, 200, 255};

struct Button {
    std::shared_ptr<Shape> face;
    Bounds box;  // content coordinates
};

// The entry i of buttons is the button that handlers and press() know as i + 1.
struct Alert {
    OpenAlert record;
    Handler onButton;
    std::shared_ptr<Group> group;
    std::vector<Button> buttons;
};

// Alerts stand in opening order, so open.back() is the topmost and the only one that touches
// reach. The layer outlives the alerts; each adds its own group to it and takes it away on
// closing. An armedAlert of 0 means no press is under way, which works because ids start at 1.
struct State {
    std::shared_ptr<Group> layer = std::make_shared<Group>();
    std::vector<Alert> open;
    AlertId lastId = 0;
    // The touch that pressed a button of the topmost alert, and which button.
    std::uint64_t armedTouch = 0;
    AlertId armedAlert = 0;
    int armedButton = 0;
    bool hooked = false;
};

State& state() {
    static State s;
    return s;
}

// The pointer leads into the vector, so it must not be used after an alert is opened or closed.
Alert* find(AlertId id) {
    auto& open = state().open;
    auto it = std::find_if(open.begin(), open.end(), [id](const Alert& a) { return a.record.id == id; });
    return it == open.end() ? nullptr : &*it;
}

std::shared_ptr<Text> text(Group& parent, const std::string& line, double size, Color colour, double x,
                           double y) {
    auto t = std::make_shared<Text>(line, kFont, size);
    t->color = colour;
    t->x = x;
    t->y = y;
    parent.insert(t);
    return t;
}

// A rectangle with rounded corners, as a convex outline centred on (cx, cy).
std::shared_ptr<Polygon> roundedBox(double cx, double cy, double w, double h, double r) {
    std::vector<Point> outline;
    const Point corners[4] = {
        {w / 2 - r, h / 2 - r}, {-w / 2 + r, h / 2 - r}, {-w / 2 + r, -h / 2 + r}, {w / 2 - r, -h / 2 + r}};
    constexpr int kSteps = 6;
    // Corner c sweeps the quarter turn that starts at c * 90 degrees, so the order of the corners
    // must match the angles or the outline would cross itself. For a width of 284 and r = 12 the
    // first arc is centred at x = 130 and its first point lies at 142, exactly half the width.
    // Each corner gives 7 points, 28 in all.
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kSteps; ++i) {
            const double a = (c + static_cast<double>(i) / kSteps) * std::numbers::pi / 2;
            outline.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
        }
    }
    auto box = std::make_shared<Polygon>(std::move(outline));
    box->x = cx;
    box->y = cy;
    return box;
}

// Measures with a throwaway text in the font and size that are later drawn, so the wrapping agrees
// with the picture.
double measuredWidth(const std::string& line, double size) { return Text(line, kFont, size).width(); }

// Greedy word wrap to a width in content units; the text's own line breaks stay.
std::vector<std::string> wrapToWidth(const std::string& message, double size, double width) {
    // Runs of spaces shrink to one. A word wider than the limit gets a line of its own, uncut. A
    // blank line in the message stays as an empty line, while an empty message gives no lines at
    // all.
    std::vector<std::string> lines;
    std::istringstream paragraphs(message);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && measuredWidth(longer, size) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

Button makeButton(Group& parent, const std::string& label, double cx, double cy, double w) {
    auto face = roundedBox(cx, cy, w, kButtonHeight, 7);
    face->fillColor = kButton;
    face->strokeColor = kButtonEdge;
    face->strokeWidth = 1;
    parent.insert(face);
    text(parent, label, kButtonSize, {20, 90, 200, 255}, cx, cy);
    // The hit box is computed from the same centre and size as the face. It is in content
    // coordinates only because neither the alert's group nor the layer is moved; shifting either
    // would part the picture from its touch area.
    return {face, {cx - w / 2, cy - kButtonHeight / 2, cx + w / 2, cy + kButtonHeight / 2}};
}

// Lays the alert out from top to bottom and fills its group and buttons. The order of insertion is
// the order of drawing: dim, panel, then texts and buttons. The panel's height is summed before
// anything is placed, because the panel is centred and its top depends on that sum.
void build(Alert& alert) {
    using namespace display;
    State& s = state();
    alert.group = std::make_shared<Group>();
    s.layer->insert(alert.group);
    Group& g = *alert.group;

    // The dim covers the whole window, the letterbox bands included, however the
    // window is sized while the alert is open.
    auto dim = std::make_shared<Rect>(contentWidth * 20, contentHeight * 20);
    dim->x = contentWidth / 2;
    dim->y = contentHeight / 2;
    dim->fillColor = {0, 0, 0, 110};
    g.insert(dim);

    const double textWidth = kPanelWidth - 2 * kPadding;
    const auto titleLines = wrapToWidth(alert.record.title, kTitleSize, textWidth);
    const auto messageLines = wrapToWidth(alert.record.message, kMessageSize, textWidth);
    const double titleLine = kTitleSize * 1.3, messageLine = kMessageSize * 1.35;
    const std::size_t n = alert.record.buttons.size();
    // Three stacked buttons take 3 * 38 + 2 * 6 = 126 units; a single row takes 38.
    const double buttonsHeight = n == 3 ? 3 * kButtonHeight + 2 * 6 : kButtonHeight;
    // With one title line, one message line and a row of buttons this is 14 + 20.8 + 6 + 17.55 +
    // 14 + 38 + 14 = 124.35.
    const double height = kPadding + titleLines.size() * titleLine + 6 + messageLines.size() * messageLine +
                          kPadding + buttonsHeight + kPadding;

    const double cx = contentWidth / 2;
    const double top = contentHeight / 2 - height / 2;
    auto panel = roundedBox(cx, contentHeight / 2, kPanelWidth, height, 12);
    panel->fillColor = kPanel;
    panel->strokeColor = kPanelEdge;
    panel->strokeWidth = 1.5;
    g.insert(panel);

    double y = top + kPadding + titleLine / 2;
    for (const auto& line : titleLines) {
        text(g, line, kTitleSize, {15, 15, 20, 255}, cx, y);
        y += titleLine;
    }
    // After the loop y is half a title line below the title block. Taking that half off, adding
    // the gap of 6 and half a message line gives the centre of the first message line.
    y += 6 - titleLine / 2 + messageLine / 2;
    for (const auto& line : messageLines) {
        text(g, line, kMessageSize, {45, 45, 55, 255}, cx, y);
        y += messageLine;
    }

    // Measured up from the panel's bottom edge, so the buttons keep their padding however long the
    // text is.
    const double rowTop = top + height - kPadding - buttonsHeight;
    if (n == 3) {
        for (std::size_t i = 0; i < n; ++i)
            alert.buttons.push_back(makeButton(g, alert.record.buttons[i], cx,
                                               rowTop + kButtonHeight / 2 + i * (kButtonHeight + 6),
                                               textWidth));
    } else {
        const double gap = 8;
        // The text width is 284 - 28 = 256, so one button is 256 wide and two are (256 - 8) / 2 =
        // 124 each, with centres 66 to the left and right of the middle.
        const double w = (textWidth - gap * (n - 1)) / n;
        for (std::size_t i = 0; i < n; ++i)
            alert.buttons.push_back(makeButton(g, alert.record.buttons[i],
                                               cx - textWidth / 2 + w / 2 + i * (w + gap),
                                               rowTop + kButtonHeight / 2, w));
    }
}

// Gives the button's number from 1, or 0 when the point is on none. The test uses the plain
// rectangle, edges included, so the rounded corners count as part of the button.
int buttonAt(const Alert& alert, double x, double y) {
    for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
        const Bounds& b = alert.buttons[i].box;
        if (x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Restores the face of the pressed button, if its alert is still open, and forgets the press.
// Harmless when nothing is armed, since no alert has id 0.
void disarm() {
    State& s = state();
    if (Alert* a = find(s.armedAlert); a && s.armedButton > 0)
        a->buttons[s.armedButton - 1].face->fillColor = kButton;
    s.armedTouch = 0;
    s.armedAlert = 0;
    s.armedButton = 0;
}

void close(AlertId id) {
    State& s = state();
    // Must come before the erase, while the alert can still be found. A press held on another
    // alert is left alone.
    if (s.armedAlert == id) disarm();
    auto it = std::find_if(s.open.begin(), s.open.end(), [id](const Alert& a) { return a.record.id == id; });
    if (it == s.open.end()) return;
    it->group->removeSelf();
    s.open.erase(it);
}

void hookReset() {
    State& s = state();
    if (s.hooked) return;
    s.hooked = true;
    clock::addEngineHooks({.step = nullptr, .reset = reset, .suspend = nullptr, .resume = nullptr});
}

}  // namespace

AlertId show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
             Handler onButton) {
    hookReset();
    // The layout divides the row by the number of buttons, so there must be at least one.
    if (buttons.empty()) buttons.push_back("OK");
    if (buttons.size() > kMaxButtons) {
        std::cerr << "Alert \"" << title << "\": " << buttons.size() << " buttons, only the first "
                  << kMaxButtons << " are shown\n";
        buttons.resize(kMaxButtons);
    }
    State& s = state();
    Alert alert;
    alert.record = {++s.lastId, title, message, std::move(buttons)};
    alert.onButton = std::move(onButton);
    build(alert);
    s.open.push_back(std::move(alert));
    return s.lastId;
}

// The handler is not called; an unknown or already closed id does nothing.
void cancel(AlertId id) { close(id); }

std::vector<OpenAlert> openAlerts() {
    std::vector<OpenAlert> out;
    for (const auto& a : state().open) out.push_back(a.record);
    return out;
}

bool isOpen(AlertId id) { return find(id) != nullptr; }

// Shared by real touches and direct callers. The handler is copied out because close() destroys
// the alert that holds it, and the alert pointer is dead from then on. False means the alert is
// not open or has no such button.
bool press(AlertId id, int button) {
    Alert* alert = find(id);
    if (!alert || button < 1 || button > static_cast<int>(alert->buttons.size())) return false;
    // Closed first: the handler may open the next alert, or cancel nothing.
    Handler handler = alert->onButton;
    close(id);
    if (handler) handler(button);
    return true;
}

std::optional<Point> buttonCentre(AlertId id, int button) {
    const Alert* alert = find(id);
    if (!alert || button < 1 || button > static_cast<int>(alert->buttons.size())) return std::nullopt;
    const Bounds& b = alert->buttons[button - 1].box;
    return Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Drops the alerts without calling their handlers. lastId keeps counting, so an id held from
// before cannot name a newer alert.
void reset() {
    State& s = state();
    for (auto& a : s.open) a.group->removeSelf();
    s.open.clear();
    s.armedTouch = 0;
    s.armedAlert = 0;
    s.armedButton = 0;
}

}  // namespace platform::alert

namespace platform::detail {

const Group* modalLayer() {
    const auto& s = alert::state();
    return s.open.empty() ? nullptr : s.layer.get();
}

// While an alert is open this answers true for every event, taps and touches beside the panel
// included, so the caller can keep them from the display below. Only touch events work the
// buttons.
bool modalTakesTouch(const TouchEvent& event) {
    using namespace alert;
    State& s = state();
    if (s.open.empty()) return false;
    if (event.name != events::touch) return true;
    Alert& top = s.open.back();
    switch (event.phase) {
        case TouchPhase::Began:
            // A second finger landing on a button takes over the press, and the first finger's
            // release then does nothing. A press beside the buttons changes nothing.
            if (int b = buttonAt(top, event.x, event.y)) {
                disarm();
                s.armedTouch = event.id;
                s.armedAlert = top.record.id;
                s.armedButton = b;
                top.buttons[b - 1].face->fillColor = kButtonPressed;
            }
            break;
        case TouchPhase::Moved:
            // The alert is compared too, because another may have opened on top since the press,
            // and the armed number would then index the wrong alert's buttons.
            if (event.id == s.armedTouch && s.armedAlert == top.record.id)
                top.buttons[s.armedButton - 1].face->fillColor =
                    buttonAt(top, event.x, event.y) == s.armedButton ? kButtonPressed : kButton;
            break;
        case TouchPhase::Ended: {
            if (event.id != s.armedTouch) break;
            // Copied out because disarm() clears both before they are needed.
            const AlertId id = s.armedAlert;
            const int b = s.armedButton;
            const bool inside = id == top.record.id && buttonAt(top, event.x, event.y) == b;
            disarm();
            // Comes last, since it removes the alert and runs a handler that may open or close
            // others; top must not be touched afterwards. Sliding off the button and back before
            // lifting still counts as a press.
            if (inside) press(id, b);
            break;
        }
        case TouchPhase::Cancelled:
            if (event.id == s.armedTouch) disarm();
            break;
    }
    return true;
}

}  // namespace platform::detail
