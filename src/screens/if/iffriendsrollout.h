// A panel of the player's friends that hangs above the top of the screen with a
// 40 px strip showing: a touch on the strip rolls it down, its close button rolls it
// back up. Choosing the same friend twice visits that friend's home island. Nothing
// in the game opens it; the friends screen the game shows is the friends map.
#pragma once
#include <memory>
#include <vector>

#include "data/dfrienddescriptor.h"
#include "toolkit/iwcounters.h"
#include "toolkit/iwverticalscrollbox.h"

namespace tindora {

class FriendSnippet : public std::enable_shared_from_this<FriendSnippet> {
  public:
    static constexpr double kHighlightWidth = 120;

    static std::shared_ptr<FriendSnippet> create(const FriendDescriptor& descriptor,
                                                 std::weak_ptr<VerticalScrollBox> friendsList);
    void select();
    void deselect();
    // Selects it, or visits the friend when it is already the selected one.
    void choose();
    // The one selection of all entries, whatever list they sit in.
    static std::weak_ptr<FriendSnippet>& selected();

    std::shared_ptr<platform::Group> group;
    FriendDescriptor descriptor;
    std::weak_ptr<VerticalScrollBox> friendsList;
    std::shared_ptr<platform::Rect> selectHighlight;
    std::unique_ptr<NumberWithIcon> level;
};

class FriendsRollout {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/FriendsInfo/";
    static constexpr double kRollOutMs = 700, kFadeInMs = 400, kFadeOutMs = 200, kRollInMs = 600;

    // The panel at y 0 with one entry per friend; its owner calls close() to roll it in.
    static std::shared_ptr<FriendsRollout> create(const std::vector<FriendDescriptor>& friends);
    static constexpr double getVisibleAreaHeight() { return 40; }
    double getDefaultYPosition() const { return getVisibleAreaHeight() - height; }
    // At once: the list transparent, the panel rolled in.
    void close();
    void rollOut();
    void rollIn();

    std::shared_ptr<platform::Group> group;
    double height = 0;
    std::shared_ptr<VerticalScrollBox> friendsList;
    std::shared_ptr<platform::Rect> handle;
    std::shared_ptr<platform::Image> closeButton;
    std::vector<std::shared_ptr<FriendSnippet>> snippets;

  private:
    void setListAlpha(double alpha);
    void fadeList(double alpha, double ms, double delay);
};

}  // namespace tindora
