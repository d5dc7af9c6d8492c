/*
 * Keeps a column of widgets in step with the tools' statuses. create() feeds in the tools already
 * broken and then follows toolStatus events; both go through setState(), which brings a widget in,
 * changes its picture or sends it out. toolWidgets finds a widget by tool, orderedToolWidgets
 * holds the row order, and cached keeps widgets that have left for reuse. Entrances are spaced by
 * a clock held in module state, outside any one column.
 */
#include "screens/itoolstates.h"

#include <algorithm>

#include "data/dtoolinfo.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/timer.h"
#include "screens/events.h"

namespace tindora {
namespace {
struct Clock {
    bool loaded = false;
    // The earliest start of the next entrance.
    double nextEntrance = 0;
};
Clock& clock() { return Modules::state<Clock>(); }
}  // namespace

ToolStateWidget::ToolStateWidget(std::string id, const std::string& state) : toolId(std::move(id)) {
    group = platform::display::newGroup();
    setState(state);
}

void ToolStateWidget::setState(const std::string& state) {
    status = state;
    // The old picture is removed first, so the group holds one picture at a time; the new file
    // name is the tool's id followed directly by the state.
    if (curStateImage) curStateImage->removeSelf();
    curStateImage = createIcon(std::string(kFolder) + toolId + state + ".png");
    group->insert(curStateImage);
    // Centred on the column's axis, so that no picture reaches past the screen's edge.
    curStateImage->x = 0;
    curStateImage->y = 0;
}

void ToolStates::load() {
    Clock& c = clock();
    if (c.loaded) return;
    c.loaded = true;
    c.nextEntrance = platform::getTimer() - 550;
}

std::unique_ptr<ToolStates> ToolStates::create() {
    load();
    std::unique_ptr<ToolStates> states(new ToolStates());
    states->group = platform::display::newGroup();
    for (const auto& tool : ToolInfo::getBrokenTools()) states->setState(tool.id, tool.status);
    ToolStates* self = states.get();
    // The handler keeps a raw pointer. It stays valid when the unique_ptr is moved, since the
    // object itself does not move, and the destructor clears the subscription first.
    states->listeners_ += EventBus::subscribe(
        events::toolStatus, [self](Event& e) { self->setState(e.str("id"), e.str("newStatus")); });
    return states;
}

ToolStates::~ToolStates() {
    listeners_.clear();
    // A leaving widget stays in this list until its transition completes, so this also cancels the
    // transitions whose completion handler would call back into the column.
    for (auto& w : orderedToolWidgets) platform::transition::cancel(w->move);
    if (group) group->removeSelf();
}

void ToolStates::setState(const std::string& toolId, const std::string& status) {
    // An empty id or status is ignored, so an event without these values changes nothing.
    if (toolId.empty() || status.empty()) return;
    auto it = toolWidgets.find(toolId);
    if (status == "Perfect") {
        if (it != toolWidgets.end()) leave(it->second);
        return;
    }
    if (it == toolWidgets.end()) return enter(toolId, status);
    it->second->setState(status);
}

void ToolStates::enter(const std::string& toolId, const std::string& status) {
    std::shared_ptr<ToolStateWidget> widget;
    // A tool that wears again after a repair gets its old widget back, made visible and given the
    // new picture.
    if (auto c = cached.find(toolId); c != cached.end()) {
        widget = c->second;
        cached.erase(c);
        widget->group->isVisible = true;
        widget->setState(status);
    } else {
        widget = std::make_shared<ToolStateWidget>(toolId, status);
    }
    toolWidgets[toolId] = widget;
    orderedToolWidgets.push_back(widget);
    widget->index = static_cast<int>(orderedToolWidgets.size());
    // Rows count from 1 and offsets from 0: the third tool gets index 3 and targetY 60.
    widget->targetY = (widget->index - 1) * kRowHeight;

    auto& g = *widget->group;
    // The start position, scale and alpha are all set anew, because a reused widget still stands
    // where its exit left it.
    g.x = -4.0 / 3.0 * platform::display::contentWidth;
    g.y = platform::display::contentHeight / 4;
    g.xScale = g.yScale = kEnterScale;
    g.alpha = 0;
    group->insert(widget->group);

    Clock& c = clock();
    const double now = platform::getTimer();
    // The delay is at least 450 ms and grows while earlier entrances are still pending. Three
    // tools entering at the same moment on a fresh clock get 450, then (1100 + 450) / 2 = 775,
    // then (1100 + 775) / 2 = 937.5 ms.
    const double delay = std::max(kEnterMs - (now - c.nextEntrance), kEntranceGapMs) / 2;
    c.nextEntrance = now + delay;
    platform::transition::cancel(widget->move);
    widget->move = platform::transition::to(widget->group, {.time = kEnterMs,
                                                            .delay = delay,
                                                            .x = 0,
                                                            .y = widget->targetY,
                                                            .xScale = 1,
                                                            .yScale = 1,
                                                            .alpha = 1,
                                                            .easing = platform::easing::outExpo});
}

void ToolStates::leave(const std::shared_ptr<ToolStateWidget>& widget) {
    auto at = std::find(orderedToolWidgets.begin(), orderedToolWidgets.end(), widget);
    if (at == orderedToolWidgets.end()) return;
    // The rows below close the gap at once, while the widget is still sliding out; each moves to
    // its own stored target, 30 units higher.
    for (auto below = at + 1; below != orderedToolWidgets.end(); ++below) {
        auto& w = **below;
        w.targetY -= kRowHeight;
        platform::transition::cancel(w.move);
        w.move = platform::transition::to(w.group, {.time = kEnterMs, .y = w.targetY});
    }
    platform::transition::cancel(widget->move);
    // The completion handler holds the widget weakly, so a pending transition does not keep it
    // alive. The lock taken inside then keeps it alive while it passes from the two live
    // containers to the cache.
    std::weak_ptr<ToolStateWidget> weak = widget;
    widget->move = platform::transition::to(
        widget->group, {.time = kEnterMs, .x = widget->group->x + kRowHeight, .onComplete = [this, weak] {
                            auto w = weak.lock();
                            if (!w) return;
                            std::erase(orderedToolWidgets, w);
                            renumber();
                            if (auto it = toolWidgets.find(w->toolId);
                                it != toolWidgets.end() && it->second == w)
                                toolWidgets.erase(it);
                            cached[w->toolId] = w;
                            w->group->isVisible = false;
                        }});
}

// Only the row numbers are closed up here; leave() has already shifted the targets.
void ToolStates::renumber() {
    int row = 1;
    for (auto& w : orderedToolWidgets) w->index = row++;
}

}  // namespace tindora
