// The Friends window: pages of small islands, one per friend, with the friend's
// name, experience and the bonus item the friend's home island offers, and on every
// page one invite island that opens the earn-starmoney pop-up. A tap on a friend's
// island visits that friend's home island. Built by the windows cache on first use
// and kept for the run; it is laid out once, with the first friends list it hears.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dreplaceable.h"
#include "foundation/dsubscription.h"
#include "foundation/json.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwwindowwithdiscreetscroll.h"

namespace tindora {

class FriendIsland {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Friends/";
    static constexpr double kChoSide = 40;

    // A friend's island, from a friend record ({id, name, xp}).
    static std::shared_ptr<FriendIsland> create(const Json& friendRecord);
    // The invite island: a tap fires "showPromoCodeWindow".
    static std::shared_ptr<FriendIsland> newAddFriendIsland();

    // A tap runs this instead of the visit; nothing restores the visit. A tutorial
    // swaps it for a while through the field.
    void setSelectHandler(std::function<void()> handler) { selectHandler = std::move(handler); }
    void removeCho();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> cho;  // none for a friend who offers no item, and the invite island
    Replaceable<void()> selectHandler;
    JsonValue friendId;  // null for the invite island

  private:
    void onTap();
};

class ClusterOfFriends {
  public:
    static constexpr int getFriendsPerCluster() { return 4; }
    static constexpr double kSlotWidth = 120, kSlotHeight = 70;

    // Page `page` (from 1) of the `count` friends of `friends`.
    static std::shared_ptr<ClusterOfFriends> create(const Json& friends, int page, int count);
    // The friend's island on this page (ids compared as text), or nothing.
    std::shared_ptr<FriendIsland> getIsland(const Json& friendId) const;
    void friendNoLongerHasCho(const Json& friendId);

    std::shared_ptr<platform::Group> group;  // the item given to the pager
    std::shared_ptr<platform::Group> slots;  // the five slots around their centre
    std::map<std::string, std::shared_ptr<FriendIsland>> islandsByFriendId;
    std::shared_ptr<FriendIsland> inviteIsland;
    int inviteSlot = 0;  // 0 to 4 in slot order
};

class FriendsMap : public CachedWindow {
  public:
    FriendsMap();
    std::shared_ptr<platform::Group> group() override { return contents->group; }
    // The pager's window, whose opening asks for the friends first.
    ScreenWindow& window() override { return window_; }

    // Registers the window with the windows cache (once).
    static void registerWithCache();

    // Asks for the friends list: the cached list lays out at once; else the answer
    // arrives as "friendsUpdate".
    void onOpen();
    // The demonstration friend's island (id 0) on the first page.
    std::shared_ptr<FriendIsland> getJohnsIsland() const;
    // floor(n / 4) + 1.
    static int pageCount(int friends) { return friends / ClusterOfFriends::getFriendsPerCluster() + 1; }

    std::shared_ptr<WindowWithDiscreetScroll> contents;
    JsonValue friends;  // null until laid out
    std::vector<std::shared_ptr<ClusterOfFriends>> clusters;

  private:
    class Window : public ScreenWindow {
      public:
        explicit Window(FriendsMap& map) : map_(map) {}
        void open(const Event& args) override;
        void close() override { map_.contents->window->close(); }
        int addCloseHandler(CloseHandler handler) override {
            return map_.contents->window->addCloseHandler(std::move(handler));
        }

      private:
        FriendsMap& map_;
    };
    void layOut(const Json& list);
    Window window_{*this};
    Subscription layoutCreater_;
    Subscription choCollected_;
};

}  // namespace tindora
