/*
 * Shows timing events of the debug bus as rows on a growing backdrop. create builds the group and
 * subscribes; each event then goes to onFunctionTime, which adds a row through addWatch for a new
 * name and either stores the start or writes the result. The maps of value texts and start times
 * share the function's name as key.
 */
#include "foundation/ufunctiontimeoutput.h"

#include <cmath>
#include <sstream>

#include "foundation/events.h"
#include "platform/timer.h"

namespace tindora {
namespace {
constexpr const char* kFont = "Helvetica";
constexpr double kFontSize = 15;
constexpr double kValueGap = 90;

std::string milliseconds(double ms) {
    std::ostringstream out;
    out << std::round(ms * 1000) / 1000;
    return out.str();
}
}  // namespace

std::shared_ptr<FunctionTimeOutput> FunctionTimeOutput::create() {
    std::shared_ptr<FunctionTimeOutput> overlay(new FunctionTimeOutput());
    overlay->group = platform::display::newGroup();
    overlay->console = platform::display::newRect(0, 0, 250, 1, overlay->group.get());
    overlay->console->setFillColor(0, 0, 0, 90);
    // A strong pointer in the listener would keep the overlay alive as long as its own
    // subscription, which ends in the destructor, so neither would ever go.
    std::weak_ptr<FunctionTimeOutput> weak = overlay;
    overlay->listener_ = DebugEventBus::subscribe(events::functionTime, [weak](Event& e) {
        if (auto self = weak.lock()) self->onFunctionTime(e);
    });
    return overlay;
}

FunctionTimeOutput::~FunctionTimeOutput() {
    listener_.reset();
    if (group) group->removeSelf();
}

void FunctionTimeOutput::addWatch(const std::string& name) {
    auto label = platform::display::newText(name + ":", 0, curItemY, kFont, kFontSize, group.get());
    auto value =
        platform::display::newText("", label->width() + kValueGap, curItemY, kFont, kFontSize, group.get());
    timeOutputs[name] = value;
    curItemY += label->height();
    ++itemCount;
    // The backdrop is made 1 unit high, so its scale is its height. Moving it to half that height
    // keeps the top edge at 0: three rows give a scale of 60 and a y of 30.
    console->yScale = itemCount * kRowHeight;
    console->y = itemCount * kRowHeight / 2;
}

void FunctionTimeOutput::onFunctionTime(Event& e) {
    const std::string name = e.str("name");
    if (!timeOutputs.count(name)) addWatch(name);
    const double now = platform::getTimer();
    if (e.str("state") == "start") {
        functionWorkTimes[name] = now;
        return;
    }
    // The start is left in place, so a second event without a new start measures from the same
    // moment.
    const double started = functionWorkTimes[name];
    timeOutputs[name]->setText(milliseconds(now - started) + "(" + milliseconds(now) + " - " +
                               milliseconds(started) + ")");
}

}  // namespace tindora
