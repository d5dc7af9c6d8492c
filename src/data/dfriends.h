// The run's memory of the player's friends: the friends list and their home islands,
// fetched by the account services on request (answers arrive as bus events), and
// the equipment item each friend offers as a visiting bonus.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/dreplaceable.h"
#include "foundation/json.h"

namespace tindora {

namespace Friends {

struct BonusItemStatus {
    std::string itemId;
    int amount = 1;
    bool ready = false;
};

// Registers the listeners of the answers (once).
void load();

// The four operations a tutorial may replace for a while and put back: callers go
// through these fields at every call.
//   getFriends(): the friend map keyed by id as text; null (and "friendsRequest") before the list
//   getBonusItemStatus(id), getFriendData(id) (null when unknown), collectCho(id)
extern Replaceable<Json()> getFriends;
extern Replaceable<BonusItemStatus(const Json& friendId)> getBonusItemStatus;
extern Replaceable<Json(const Json& friendId)> getFriendData;
extern Replaceable<void(const Json& friendId)> collectCho;

// The cached island of the friend; when not cached, keeps the callback as the pending
// one, fires "friendHomeIslandRequest" and returns null.
Json getFriendHomeIsland(const Json& friendId, std::function<void(const Json& island)> arrival);

// The bonus item a friend offers: (id as a number mod 4) + 1 of vegetables, dynamite,
// wrench, meat, rum; so never rum. Nothing ("") for an id that is no whole number.
std::string getBonusItemFor(const Json& friendId);
const std::vector<std::string>& bonusItems();

// Cache access (the friends screens and tutorials).
const Json& friendsById();
void setCachedFriends(const Json& friends);  // null forgets the list so the next ask fetches it
const Json& cachedHomeIslands();

// The original operations, for whoever swapped them to put back.
Json defaultGetFriends();
BonusItemStatus defaultGetBonusItemStatus(const Json& friendId);
Json defaultGetFriendData(const Json& friendId);
void defaultCollectCho(const Json& friendId);

}  // namespace Friends

}  // namespace tindora
