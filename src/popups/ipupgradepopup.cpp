/*
 * Lays out a perk's pop-up from the top down, placing each text and picture by the measured edge
 * of the one above it, while the button hangs from the panel's lower edge. The level is read once
 * at creation, and the record one level higher decides whether there is a price. That optional
 * price then steers both the number on the button and what a release does: with a price it asks
 * for the upgrade, without one it only closes.
 */
#include "popups/ipupgradepopup.h"

#include "data/dupgradesinfo.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {

namespace {

std::string in(const char* name) { return std::string(UpgradePopup::kFolder) + name; }

std::shared_ptr<platform::Group> greyText(const std::string& text, double size, double grey) {
    WrappedTextOptions o;
    o.charsPerLine = 28;
    o.size = size;
    o.font = Font;
    o.colour = {grey, grey, grey};
    o.centred = true;
    return wrappedText(text, o);
}

}  // namespace

// Level 0 or less has nothing before it and reads "N/A"; level 3 looks up the description with 2.
// The heading's 15 characters plus 18 or 20 blanks exceed the 28 that greyText allows per line,
// which moves the rest down, so the blanks and that limit must be changed together.
std::string UpgradePopup::previousLevelText(const std::string& upgradeType, int level) {
    if (level <= 0) return "Previous level:" + std::string(18, ' ') + "N/A";
    return "Previous level:" + std::string(20, ' ') +
           UpgradesInfo::getUpgradeDescriptionAndHeader(upgradeType, level - 1).first;
}

std::shared_ptr<UpgradePopup> UpgradePopup::create(const std::string& upgradeType) {
    std::shared_ptr<UpgradePopup> p(new UpgradePopup());
    p->type = upgradeType;
    p->level = UpgradesInfo::getUpgradeLevel(upgradeType);
    const auto [text, name] = UpgradesInfo::getUpgradeDescriptionAndHeader(upgradeType, p->level);
    // The record one level up holds the price of the next level; there is none at the top.
    if (const auto next = UpgradesInfo::getUpgradeData(upgradeType, p->level + 1))
        p->price = static_cast<double>(next->cost);

    p->popup = Popup::create(in("Background.png"), UpgradesInfo::getIconLoc(upgradeType), name, 26);
    p->group = p->popup->group;
    const double bh = p->popup->background->height();
    const double top = -bh / 2;

    auto separator = platform::display::newImage(in("HeaderSeparator.png"));
    p->group->insert(separator);
    separator->x = 0;
    separator->y = top + 50;

    p->description = greyText(text, 22, 50);
    p->group->insert(p->description);
    const double separatorBottom = separator->y + separator->height() / 2;
    const auto firstBox = shownLines(*p->description);
    // Shifts the text so that its first visible line starts 10 below the separator. With the
    // separator's bottom at -100 and yMin at -30 the shift is -60, and the line starts at -90. The
    // lines are measured again afterwards, because the area below is placed from their new bottom.
    p->description->y += separatorBottom + 10 - firstBox.yMin;
    const double descriptionBottom = shownLines(*p->description).yMax;

    auto area = platform::display::newImage(in("PrevLevelArea.png"));
    p->group->insert(area);
    area->x = 0;
    area->y = descriptionBottom + 5 + area->height() / 2;
    p->previousLevel = greyText(previousLevelText(upgradeType, p->level), 18, 90);
    p->group->insert(p->previousLevel);
    // Its first line is the heading; the description the player has follows it.
    const auto previousBox = shownLines(*p->previousLevel);
    p->previousLevel->y += area->y - (previousBox.yMin + previousBox.yMax) / 2;

    p->button = platform::display::newGroup(p->group.get());
    auto background = platform::display::newImage(in("Button.png"));
    p->button->insert(background);
    background->x = background->y = 0;
    const double w = background->width(), h = background->height();
    auto label = BlurryTextFixer::newText("Upgrade", 0, 0, Font, 26, p->button.get());
    label->setTextColor(0, 0, 0);
    label->x = -w / 2 + 14 + shownWidth(*label) / 2;
    label->y = h / 2 - 6 - shownHeight(*label) / 2;
    NumberWithIcon::Options o;
    o.textSize = 20;
    o.scale = 0.6;
    const CounterValue shown = p->price ? CounterValue(*p->price) : CounterValue("--");
    p->cost = std::make_unique<NumberWithIcon>(shown, IconsLoc + "CrystalsLarge.png", o);
    p->button->insert(p->cost->group);
    const auto costBox = p->cost->group->localBox();
    // Puts the right edge of icon and number 12 inside the button: with w = 200 and xMax = 30, x
    // is 58 and the edge lies at 88. The box has to be measured after the counter is built, since
    // its width depends on the number.
    p->cost->group->x = w / 2 - 12 - costBox.xMax;
    p->cost->group->y = 0;
    p->button->x = 0;
    p->button->y = bh / 2 - 10 - h / 2;

    ListenerUtils::addFocusedTouchReactiveReleaseHandler(
        p->button, [weak = std::weak_ptr<UpgradePopup>(p)](platform::TouchEvent&) {
            // The pop-up owns the button and the button owns this handler, so a strong pointer
            // here would form a cycle. A release that comes after the pop-up has closed is dropped
            // and cannot buy another level.
            auto self = weak.lock();
            if (!self || self->popup->closed()) return;
            // Too few crystals: the guide says so and the level stays.
            if (self->price) UpgradesInfo::upgrade(self->type);
            // Closes whether the upgrade went through, was refused or was not tried; the result of
            // the call is not looked at.
            self->popup->close();
        });
    // The handler above holds only a weak pointer, so the strong one passed here is what lets the
    // button work after the caller drops the result.
    p->popup->keepUntilClosed(p);
    return p;
}

}  // namespace tindora
