// The friends view of the friends family: it holds nothing, neither a group nor a
// window, and nothing in the game builds it. The friends screen the game shows is
// the friends map.
#pragma once
#include <memory>

namespace tindora {

class FriendsView {
  public:
    static std::unique_ptr<FriendsView> create() { return std::make_unique<FriendsView>(); }
};

}  // namespace tindora
