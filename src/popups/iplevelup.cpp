/*
 * Builds the level-up pop-up and credits the level's money. LevelUpReward looks up what the level
 * brings and sets it out as four counters in a box; LevelUpPopup::create puts that box at the
 * bottom of a Popup panel, the guide above it and a label between them. Of the rewards shown, the
 * money is the one credited here, before the pop-up closes; the close handler then announces the
 * amount.
 */
#include "popups/iplevelup.h"

#include "data/dislandsinfo.h"
#include "data/dobjectinfo.h"
#include "data/dobjectrecord.h"
#include "data/duser.h"
#include "data/duserinfo.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "popups/events.h"

namespace tindora {

namespace {
std::string in(const char* name) { return std::string(LevelUpReward::kFolder) + name; }
}  // namespace

LevelUpReward::LevelUpReward(int level) {
    group = platform::display::newGroup();
    area = platform::display::newImage(in("RewardArea.png"));
    group->insert(area);
    area->x = area->y = 0;
    const double left = -area->width() / 2 + 40, right = 30;
    // Fills one of the member counters and sets it in the upper or lower row. The rows keep 2
    // units each side of the box's middle whatever the counter's height: one 30 high goes to y =
    // -17 or 17.
    auto place = [this](std::unique_ptr<NumberWithIcon>& counter, CounterValue value, const char* icon,
                        double x, bool upper) {
        counter = std::make_unique<NumberWithIcon>(std::move(value), in(icon));
        group->insert(counter->group);
        counter->group->x = x;
        const double half = counter->group->height() / 2;
        counter->group->y = upper ? -2 - half : 2 + half;
    };
    const auto islandsCount = static_cast<double>(IslandsInfo::getIslandsUnlockedAtLevel(level).size());
    const auto decorationsCount = static_cast<double>(ObjectInfo::getObjectsUnlockedAtLevel(level).size());
    place(money, static_cast<double>(UserInfo::getLevelUpMoneyReward(level)), "Money.png", left, true);
    place(refill, std::string("Full refill"), "EnergyRefill.png", left, false);
    place(islands, Messages::NumberOfIslandsUnlocked(islandsCount), "IslandsUnlocked.png", right, true);
    place(decorations, Messages::NumberOfDecorationsUnlocked(decorationsCount), "DecorationsUnlocked.png",
          right, false);
}

std::shared_ptr<LevelUpPopup> LevelUpPopup::create(int level) {
    std::shared_ptr<LevelUpPopup> p(new LevelUpPopup());
    p->level = level;
    p->popup = Popup::create(in("Background.png"), in("WindowIcon.png"), Messages::LevelReached(level), 30);
    p->group = p->popup->group;
    const double bw = p->popup->background->width(), bh = p->popup->background->height();

    p->guide =
        std::make_unique<JohnTalking>(in("John.png"), in("TextArea.png"), Messages::LevelUpMessage(level));
    p->group->insert(p->guide->group);
    const double portraitW = p->guide->icon->width(), portraitH = p->guide->icon->height();
    p->guide->group->x = -bw / 2 + portraitW / 2 + 5;
    // The portrait's bottom edge comes out at y = 5 for any portrait height, since half the height
    // is taken off here and added back in guideBottom.
    p->guide->group->y = -portraitH / 2 + 5;

    p->reward = std::make_unique<LevelUpReward>(level);
    p->group->insert(p->reward->group);
    p->reward->group->x = -1;
    p->reward->group->y = bh / 2 - 9 - p->reward->area->height() / 2;

    // Between the guide and the reward box.
    const double guideBottom = p->guide->group->y + portraitH / 2;
    // The label goes halfway between the two edges, so the reward box has to be placed first. With
    // guideBottom = 5 and rewardTop = 55 it sits at y = 30.
    const double rewardTop = p->reward->group->y - p->reward->area->height() / 2;
    p->youGet =
        BlurryTextFixer::newText("You get:", 0, (guideBottom + rewardTop) / 2, Font, 20, p->group.get());
    p->youGet->setTextColor(0, 0, 0);

    // The same lookup fills the money counter in the reward box, so the amount credited matches
    // the one shown.
    p->moneyReward = UserInfo::getLevelUpMoneyReward(level);
    User::addMoney(p->moneyReward);
    p->popup->addCloseHandler(
        [amount = p->moneyReward] { EventBus::fireEvent(Event(events::moneyUpdate).set("amount", amount)); });
    p->popup->keepUntilClosed(p);
    return p;
}

}  // namespace tindora
