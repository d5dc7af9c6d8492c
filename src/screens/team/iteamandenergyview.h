// The energy window: the player's energy bar, the team of friends with its free
// and locked places, and the foods that refill energy. A free place opens the
// invitation window, one for the whole run, as a sub-menu.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/dfoodinfo.h"
#include "data/dfrienddescriptor.h"
#include "foundation/dsubscription.h"
#include "toolkit/iwcachedwindow.h"

namespace tindora {

class ButtonWithFrameAndTwoWidgets;
class ButtonWithIconAndLabel;
class CloseableWindow;
class NumberWithIcon;
class ProgressBar;
class ScrollBox;

namespace Team {
inline const std::string PicturesLoc = "zzResources/Interface/Team/";
inline const std::string InvitationLoc = "zzResources/Interface/Team/AddFriendsToTeam/";
}  // namespace Team

class TeamMemberSnippet {
  public:
    explicit TeamMemberSnippet(const FriendDescriptor& member);
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<NumberWithIcon> bonus;
};

class InvitableFriend {
  public:
    explicit InvitableFriend(const FriendDescriptor& friendRecord);
    std::shared_ptr<platform::Group> group;
};

class InviteFriendsToTeam : public CachedWindow {
  public:
    static std::shared_ptr<InviteFriendsToTeam> create();
    std::shared_ptr<platform::Group> group() override;
    ScreenWindow& window() override;

    std::shared_ptr<CloseableWindow> closeableWindow;
    std::shared_ptr<ScrollBox> friends;

  private:
    InviteFriendsToTeam() = default;
    void build();
};

class TeamAndEnergyView : public CachedWindow, public std::enable_shared_from_this<TeamAndEnergyView> {
  public:
    static void loadModule();
    static std::shared_ptr<TeamAndEnergyView> create();
    ~TeamAndEnergyView() override;
    // Builds the run's invitation window on the first call and shows it over the
    // current screen.
    static void openInvitation();
    static std::shared_ptr<InviteFriendsToTeam> invitation();

    std::shared_ptr<platform::Group> group() override;
    ScreenWindow& window() override;

    // A release on a food's button.
    void eat(const FoodRecord& food);

    std::shared_ptr<CloseableWindow> closeableWindow;
    std::unique_ptr<ProgressBar> energyBar;
    std::shared_ptr<ScrollBox> team, foods;
    std::vector<std::shared_ptr<ButtonWithFrameAndTwoWidgets>> foodButtons;
    // The counters of the counted foods and the counts they show, by food id.
    std::map<int, std::shared_ptr<NumberWithIcon>> foodCounters;
    std::map<int, int> shownCounts;

  private:
    TeamAndEnergyView() = default;
    void build();
    void fillTeam();
    void fillFoods();
    void onFoodQuantityChange(const Event& e);

    Subscriptions listeners_;
};

}  // namespace tindora
