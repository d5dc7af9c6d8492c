/*
 * Builds the splash hidden, off the main display tree, and keeps it as the shared instance until
 * it is needed. start() moves its group under `root` and shows it; finish() takes it away and
 * drops the instance.
 */
#include "screens/ipreloader.h"

#include "foundation/dmodules.h"
#include "foundation/global.h"

namespace tindora {
namespace {
struct State {
    std::shared_ptr<Preloader> instance;
    void release() {
        if (instance && instance->group) instance->group->removeSelf();
    }
};
State& state() { return Modules::state<State>(); }
}  // namespace

std::shared_ptr<Preloader> Preloader::create() {
    using namespace platform::display;
    Global::load();
    std::shared_ptr<Preloader> splash(new Preloader());
    splash->group = newGroup(invis.get());
    splash->group->isVisible = false;
    // Reaches 30 units past the content area on the left and right and 60 past its bottom, so the
    // edges outside the background picture are black too.
    auto black = newRect(-30, 0, contentWidth + 60, contentHeight + 60, splash->group.get());
    black->setFillColor(0, 0, 0);
    auto background = createIcon(std::string(kFolder) + "Background.png");
    splash->group->insert(background);
    background->x = contentWidth / 2;
    background->y = contentHeight / 2;
    if (Device == "iPad") background->setSize(contentWidth, 360);
    auto header = createIcon(std::string(kFolder) + "Header.png");
    splash->group->insert(header);
    header->x = contentWidth / 2;
    // The header's top edge lies at 4, or at -17 on an iPad.
    header->y = header->height() / 2 + (Device == "iPad" ? 4 - 21 : 4);
    // Nothing beneath the splash takes a touch while the game is entered.
    splash->group->addEventListener(platform::events::touch, touchEater);
    splash->group->addEventListener(platform::events::tap, touchEater);
    state().instance = splash;
    return splash;
}

std::shared_ptr<Preloader> Preloader::instance() { return state().instance; }

void Preloader::start() {
    root->insert(group);
    group->isVisible = true;
}

void Preloader::finish() {
    if (group) group->removeSelf();
    // Another create() may have replaced the instance, which must then stay. The reset comes last
    // because it can release the final owner of this object; no member may be touched after it.
    if (state().instance.get() == this) state().instance.reset();
}

}  // namespace tindora
