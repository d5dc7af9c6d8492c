// The home-island tutorial: after the dig tutorial the player reaches the home
// island, and the speech bubble and the arrow lead them through five steps: one
// gamble at the merchant's roulette, the friends map from the main menu, a visit to
// the guide friend Jones and his bonus, the way home by the island switch, and the
// world map to travel. When the player lands on an island the whole tutorial is
// done ("tutorialComplete").
//
// "homeTutorialStatus" holds the step last started: a restart begins that step
// again from its start (a restart during the visit goes home, then to Jones).
// Everything a step swaps is held by an Override and every listener by a
// Subscription; all of it is put back at the step's end, at the tutorial's end, when
// the tutorial is started again, and when the player leaves the island mid-step.
#pragma once
#include <memory>
#include <string>

#include "foundation/dreplaceable.h"
#include "foundation/dsubscription.h"
#include "foundation/json.h"
#include "platform/display.h"

namespace tindora {

class GrabbedSheet;
class GrabbedSprite;
class MainMenu;
class MessageCloud;
class RouletteView;

class HomeIslandTutorial : public std::enable_shared_from_this<HomeIslandTutorial> {
  public:
    enum Step { Merchant = 1, Friends, FriendBonus, HomeButton, Map, Done };
    static constexpr int kMerchantId = 174;
    static constexpr int kGuideFriend = 0;

    // Starts the tutorial at the stored step with the dig tutorial's bubble and
    // arrow (made here when none are handed over). Nothing when "tutorialComplete"
    // is set: the arrow is then taken away. A tutorial still running is abandoned first.
    static std::shared_ptr<HomeIslandTutorial> create(std::shared_ptr<MessageCloud> bubble = nullptr,
                                                      std::shared_ptr<GrabbedSprite> arrow = nullptr,
                                                      std::shared_ptr<GrabbedSheet> arrowSheet = nullptr);
    static std::shared_ptr<HomeIslandTutorial> current();
    ~HomeIslandTutorial();

    // The bubble's text of a step (1 to 5), and the friend Jones as the tutorial shows him.
    static const char* stepText(int step);
    static Json guideFriend();
    static Json guideFriendData();

    // Stores curHint as the step started; runs it, or past the fifth, finishes.
    void nextHint();
    // Ends the tutorial without finishing it: everything swapped is put back.
    void abandon();

    int curHint() const { return curHint_; }
    const std::string& message() const { return message_; }
    const std::shared_ptr<MessageCloud>& messageBox() const { return messageBox_; }
    const std::shared_ptr<GrabbedSprite>& hintPointer() const { return hintPointer_; }
    // Whether anything the tutorial swaps or hears is still in force.
    bool holdsSwaps() const;

  private:
    friend void finishTutorial(HomeIslandTutorial& tutorial);
    HomeIslandTutorial() = default;
    void start();
    void say(const std::string& text);
    void pointFrom(platform::Group& group, double x, double y, double yScale = 1);
    void hidePointer();
    // Puts the arrow into the group with its tip at a point of the screen.
    void pointDownAt(platform::Group& group, double contentX, double tipContentY);
    // Moves the arrow out of sight, out of anything about to be removed.
    void parkPointer();
    void putBackEverything();
    void removeBubbleAndArrow();

    void merchantStep();
    void driveRoulette(const std::shared_ptr<RouletteView>& view);
    void rouletteClosed(bool gambled);
    void friendsStep();
    void mainMenuShown();
    void friendsButtonUsed(MainMenu& menu);
    void friendBonusStep();
    void homeButtonStep();
    void mapStep();
    void travel(const Json& friendId);

    int curHint_ = 1;
    std::string message_;
    std::shared_ptr<MessageCloud> messageBox_;
    std::shared_ptr<GrabbedSprite> hintPointer_;
    std::shared_ptr<GrabbedSheet> pointerSheet_;
    bool travelling_ = false;
    bool gambled_ = false;

    // Step 1
    Override merchantBehaviour_;
    Override rouletteCloseHandler_, rouletteBuyInstantly_, rouletteSelectItem_, rouletteOrder_,
        rouletteChooseItem_, rouletteAward_;
    std::weak_ptr<RouletteView> roulette_;
    int rouletteCloseIndex_ = 0;
    std::shared_ptr<bool> rouletteWatch_;
    // Steps 2 and 3
    Override friendsGetter_, bonusItemGetter_, friendDataGetter_, choCollector_;
    Override gameMenu_, friendsButton_, johnsIsland_, bonusAcquire_;
    // Steps 4 and 5, and leaving the island mid-step
    Subscription finishFriendHomeIslandTutorialListener_, mapTutorialFinisher_;
    Subscriptions islandWatch_;
};

// Stores "tutorialComplete", logs "Tutorial Complete" and takes the bubble and the
// arrow away.
void finishTutorial(HomeIslandTutorial& tutorial);

}  // namespace tindora
