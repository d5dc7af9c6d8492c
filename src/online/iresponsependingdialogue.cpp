/*
 * Keeps one shared waiting panel, built hidden on first use and reused by every request. open()
 * picks the picture, records the request's table and id, then shows the group, while close() only
 * hides it. The close icon hides it too, but also sets timedOut on the recorded request. A later
 * open() overwrites the table and id, so the icon acts on the latest request.
 */
#include "online/iresponsependingdialogue.h"

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/events.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr const char* kDefaultPanel = "Synchronizing";

struct State {
    bool loaded = false;
    ResponsePendingDialogue dialogue;

    void release() {
        // The group is null until build() has run.
        if (dialogue.group) dialogue.group->removeSelf();
    }
};
State& state() { return Modules::state<State>(); }
}  // namespace

ResponsePendingDialogue& ResponsePendingDialogue::instance() {
    load();
    return state().dialogue;
}

void ResponsePendingDialogue::load() {
    State& s = state();
    if (s.loaded) return;
    // Set before the build, so that a call to load() arriving during it returns at once.
    s.loaded = true;
    Global::load();
    s.dialogue.build();
    s.dialogue.hide();
}

void ResponsePendingDialogue::build() {
    // Parked off screen until the first request puts it on top of its parent.
    group = platform::display::newGroup(invis.get());
    // The default picture is a wall: nothing behind it may be touched while it waits.
    auto synchronizing = createIcon("zzResources/Interface/Server/Synchronizing.png");
    synchronizing->addEventListener(platform::events::touch, touchEater);
    synchronizing->addEventListener(platform::events::tap, touchEater);
    group->insert(synchronizing);
    // Registered under its short name, so setPanel() finds it here and does not look for it
    // directly in the Interface folder.
    pendingPanels[kDefaultPanel] = synchronizing;
    currentPanel = kDefaultPanel;

    closeIcon = createIcon("zzResources/Interface/Icons/Close.png");
    group->insert(closeIcon);
    closeIcon->x = platform::display::contentWidth - closeIcon->width() - 5;
    closeIcon->y = platform::display::contentHeight / 2;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(closeIcon, [](platform::TouchEvent&) {
        auto& d = state().dialogue;
        d.hide();
        if (!d.timeouts) return;
        // Looked up with find(), since indexing would add an entry for a request already taken out
        // of the table.
        if (auto it = d.timeouts->find(d.requestId); it != d.timeouts->end()) it->second.timedOut = true;
    });

    // The spinner is optional: without the sheet or the sprite, `spinner` stays null and the panel
    // works without it.
    if (auto sheet = grabSheet("spinner")) {
        if (auto sprite = sheet->grabSprite("", true)) {
            group->insert(sprite);
            sprite->isVisible = true;
            sprite->x = 20 + sprite->width() / 2;
            sprite->y = platform::display::contentHeight / 2;
            sprite->playClip();
            spinner = sprite;
        }
    }
}

void ResponsePendingDialogue::open(std::shared_ptr<RequestTable> timeouts, int requestId,
                                   const std::optional<std::string>& panelName, platform::Group* parent) {
    auto& d = instance();
    d.setPanel(panelName.value_or(kDefaultPanel));
    d.timeouts = std::move(timeouts);
    d.requestId = requestId;
    d.show();
    if (parent) parent->insert(d.group);
}

void ResponsePendingDialogue::close() { instance().hide(); }

void ResponsePendingDialogue::show() { group->isVisible = true; }
void ResponsePendingDialogue::hide() { group->isVisible = false; }

void ResponsePendingDialogue::setPanel(const std::string& name) {
    // Hiding comes before showing, so choosing the current panel again leaves it visible.
    if (auto it = pendingPanels.find(currentPanel); it != pendingPanels.end()) it->second->isVisible = false;
    auto& picture = pendingPanels[name];
    if (!picture) {
        picture = createIcon("zzResources/Interface/" + name + ".png");
        // Created once per name and then kept. Index 1 puts it behind the close icon and the
        // spinner, which were inserted earlier.
        group->insert(1, picture);
    }
    picture->isVisible = true;
    currentPanel = name;
}

}  // namespace tindora
