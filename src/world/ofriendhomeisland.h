// A visit to a friend's home island: the island the game server sent for the
// friend, the friend's avatar standing on it in the friend's clothes with the bonus
// cloud over its head, and no merchant.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/devent.h"
#include "world/osceneobject.h"

namespace tindora {

class Actor;
class ItemProductionInfo;

// The friend's avatar as a member of the island's objects: it blocks its subcell,
// is drawn in depth order and takes presses like the island's other objects.
class FriendAvatar : public UsableObject, public SortMember {
  public:
    static constexpr int kX = 11, kY = 16;

    Isometry::Cell firstSubcell() const override { return {kX, kY}; }
    std::shared_ptr<platform::Group> displayGroup() const override;

    std::shared_ptr<Actor> actor;
    std::shared_ptr<ItemProductionInfo> bonusInfo;  // the bonus cloud
};

class FriendHomeIsland {
  public:
    enum class Readiness { Ready, Pending, Refused };

    // Whether the friend's island can be visited now: Pending while it is being
    // fetched (`arrival` hears it come), Refused, after one line on standard error,
    // when the record or the island the game server sent cannot make a visit.
    static Readiness check(const Json& record, const std::function<void(const Json& island)>& arrival);

    // Builds the visit from the friend's record ({id, gender, clothes}); the new
    // island is the global `level` from then on. Nothing while the island is on its
    // way (then `arrival` hears it come) or when it is refused.
    static std::shared_ptr<FriendHomeIsland> create(const Json& record,
                                                    std::function<void(const Json& island)> arrival);

    // Why a friend's record cannot dress an avatar, or nothing: the gender "male" or
    // "female" and, for both genders present, items that are whole numbers from 1
    // to the number of items of their category.
    static std::optional<std::string> recordFault(const Json& record);

    std::shared_ptr<IsometricLevel> level;
    std::shared_ptr<FriendAvatar> friendAvatar;
};

}  // namespace tindora
