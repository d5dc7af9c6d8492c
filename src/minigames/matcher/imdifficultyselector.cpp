/*
 * Lays out four level buttons over a background that eats touches, and keeps the whole sheet in
 * one group that is hidden or shown. show() stores the game's callback and sets which levels are
 * open; select(), reached from a button or from the rules sheet, hides the group and calls it.
 * Listeners test alive_ before they use `this`, because they may outlive the selector.
 */
#include "minigames/matcher/imdifficultyselector.h"

#include <string>

#include "data/dpersistancemanager.h"
#include "data/dupgradesinfo.h"
#include "foundation/global.h"
#include "minigames/imutils.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
using namespace platform::display;
using MiniGameUtils::picture;

// In level order: kNames[i] belongs to level i + 1.
constexpr std::array<const char*, 4> kNames = {"Easy", "Medium", "Hard", "Expert"};

}  // namespace

DifficultySelector::DifficultySelector(std::function<void()> onClose) : closeHandler(std::move(onClose)) {
    group = newGroup();
    group->isVisible = false;
    const double cx = contentWidth / 2, cy = contentHeight / 2;
    auto background = picture(std::string(kPictures) + "Background.png", cx, cy, group.get());
    background->addEventListener(platform::events::touch, touchEater);
    background->addEventListener(platform::events::tap, touchEater);
    std::weak_ptr<char> alive = alive_;
    for (int i = 0; i < 4; ++i) {
        Button& b = buttons[static_cast<std::size_t>(i)];
        b.level = i + 1;
        // A 2 x 2 grid around the centre: level 1 at (-85, -38), 2 at (85, -38), 3 at (-85, 52), 4
        // at (85, 52).
        const double x = cx + (i % 2 == 0 ? -1 : 1) * 85;
        const double y = cy + (i < 2 ? -38 : 52);
        b.picture =
            picture(std::string(kPictures) + kNames[static_cast<std::size_t>(i)] + ".png", x, y, group.get());
        ListenerUtils::addFocusedTouchReactiveReleaseHandler(
            b.picture, [this, alive, i](platform::TouchEvent&) {
                if (alive.expired()) return;
                const Button& button = buttons[static_cast<std::size_t>(i)];
                // `available` starts false, so no level can be picked before show() has set it.
                if (button.available) select(button.level);
            });
    }
    const platform::Bounds box = background->contentBounds();
    infoButton = picture(std::string(kPictures) + "Info.png", box.xMin + 34, box.yMin + 32, group.get());
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(infoButton, [this, alive](platform::TouchEvent&) {
        if (!alive.expired()) showTutorial(false);
    });
    closeButton = picture("zzResources/Interface/MiniGames/Matcher/DarkClose.png", box.xMax - 30,
                          box.yMin + 30, group.get());
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(closeButton, [this, alive](platform::TouchEvent&) {
        if (!alive.expired() && closeHandler) closeHandler();
    });

    auto& store = PersistanceManager::instance();
    const std::optional<double> shown = store.loadNumber(kTutorialShown);
    if (!shown || *shown <= 0) {
        // Built last, so the rules lie over the buttons; the group is still hidden, so they appear
        // with the first show().
        showTutorial(true);
        store.saveNumber(kTutorialShown, 1);
    }
}

void DifficultySelector::show(std::function<void(int)> handler) {
    difficultySelectHandler = std::move(handler);
    const int perk = UpgradesInfo::getMatcherLevel();
    for (Button& b : buttons) {
        // Perk 0 opens level 1 alone, perk 2 opens levels 1 to 3.
        b.available = b.level <= perk + 1;
        b.picture->alpha = b.available ? 1 : 0.5;
    }
    group->isVisible = true;
}

void DifficultySelector::select(int level) {
    group->isVisible = false;
    if (difficultySelectHandler) difficultySelectHandler(level);
}

void DifficultySelector::showTutorial(bool selectEasyAfter) {
    auto sheet = picture(std::string(kPictures) + "Instructions.png", contentWidth / 2, contentHeight / 2,
                         group.get());
    instructions = sheet;
    std::weak_ptr<char> alive = alive_;
    // The sheet holds this listener, so a shared pointer here would keep the sheet alive in a
    // cycle.
    std::weak_ptr<platform::Image> weakSheet = sheet;
    auto gone = [this, alive, weakSheet, selectEasyAfter](platform::TouchEvent&) {
        auto s = weakSheet.lock();
        // One press sends several touch events; those after the first find the sheet removed and
        // select nothing.
        if (!s || s->removed()) return true;
        s->removeSelf();
        if (!alive.expired() && selectEasyAfter) select(1);
        return true;
    };
    sheet->addEventListener(platform::events::touch, gone);
    sheet->addEventListener(platform::events::tap, touchEater);
}

}  // namespace tindora
