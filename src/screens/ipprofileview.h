// The heads-up display's panel of the player's values: the avatar, the level, the
// experience bar, the energy bar with its regeneration clock, the starmoney and
// caps counters and the promo icon. It is where a level-up becomes visible: the
// player model raises its level as soon as experience is credited, but the panel
// advances the level it shows only when the experience it shows reaches the next
// level, and then it refills the energy, plays the level-up sound and fires
// "levelUpdate" (the level-up pop-up and the fireworks follow that).
#pragma once
#include <memory>
#include <optional>

#include "foundation/dsubscription.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class ProfileView {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Profile/";
    static constexpr double kBounceEveryMs = 15000;
    static constexpr double kBounceMs = 500;

    // The one panel of the run, built for the player on the first call.
    static std::shared_ptr<ProfileView> create();
    static std::shared_ptr<ProfileView> instance();
    ~ProfileView();
    ProfileView(const ProfileView&) = delete;
    ProfileView& operator=(const ProfileView&) = delete;

    // The level the panel shows.
    int shownLevel() const;
    // The level-up rule: given the experience bar's new value, raises the shown level
    // by one when the value reaches the shown level's span, and answers the value the
    // bar then shows. At the top of the level table the value passes unchanged.
    double levelUpRule(double value);
    // The whole panel from the player's values (after a state from the server).
    void refresh();
    void updatePromoIcon();
    void updateAvatar();

    std::shared_ptr<platform::Group> group, stats, avatarGroup, moneyPanel;
    std::shared_ptr<platform::Image> avatarBg, avatar, promoCodeIcon;
    std::unique_ptr<ProgressBar> levelBar, energyBar;
    std::unique_ptr<NumberWithIcon> energyRegenOutput, starmoneyCount, moneyCount;
    std::shared_ptr<platform::Text> userLevel;

  private:
    ProfileView() = default;
    void build();
    void listen();
    void applyLevel(int level);
    void showClock(std::optional<int> seconds);
    void removePromoIcon();
    void bounce();

    Subscriptions listeners_;
    platform::TimerId bounceTimer_ = 0;
    platform::TweenId bounceOut_ = 0, bounceBack_ = 0;
    double promoX_ = 0;
};

}  // namespace tindora
