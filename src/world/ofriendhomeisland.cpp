/*
 * Decides whether a friend's island can be visited and builds the visit. The friend's record is
 * checked first, then the island is asked for, which may still be on its way, and then the island
 * itself is checked. Only when all this succeeds does create build the level, add the friend's
 * avatar as one more sorted object and hide the merchant.
 */
#include "world/ofriendhomeisland.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "data/dhomeislandinfo.h"
#include "data/dmapinfo.h"
#include "foundation/tanalyticslogtags.h"
#include "platform/analytics.h"
#include "world/aactor.h"
#include "world/avatar/agarmentinfo.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/avatar/awearablesstate.h"
#include "world/oisometriclevel.h"
#include "world/oitemproductioninfo.h"
#include "world/oobjectmanipulationutils.h"

namespace tindora {
namespace {

constexpr int kMerchantId = 174;

std::string friendName(const Json& record) {
    const Json id = record.is_object() ? record.value("id", Json()) : Json();
    // An id that is no string is written as JSON: 17 gives "17", and a missing one gives "null",
    // so the message can be printed for any record.
    return id.is_string() ? id.get<std::string>() : id.dump();
}

std::optional<std::string> clothesFault(const Json& clothes, const std::string& gender) {
    if (!clothes.is_object()) return "no clothes";
    if (!clothes.contains(gender)) return "no clothes for " + gender;
    for (const char* g : {"male", "female"}) {
        // Only the friend's own gender must be present; the other table may be missing, but is
        // checked when it is there.
        if (!clothes.contains(g)) continue;
        const Json& table = clothes[g];
        if (!table.is_object()) return std::string("the ") + g + " clothes are not a table";
        for (const auto& [category, item] : table.items()) {
            const int count = GarmentInfo::getItemCategoryCount(g, category);
            if (count == 0) return std::string("the ") + g + " clothes name no category " + category;
            // The type test comes first because get<double> throws on a value that is no number.
            // With a count of 12, the items 0, 2.5 and 13 are all refused.
            if (!item.is_number() || std::floor(item.get<double>()) != item.get<double>() ||
                item.get<double>() < 1 || item.get<double>() > count)
                return std::string("the ") + g + " " + category + " item " + item.dump() + " is not 1 to " +
                       std::to_string(count);
        }
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<platform::Group> FriendAvatar::displayGroup() const { return group; }

std::optional<std::string> FriendHomeIsland::recordFault(const Json& record) {
    if (!record.is_object() || !record.contains("id")) return "no friend's record";
    const Json gender = record.value("gender", Json());
    if (gender != "male" && gender != "female") return "no gender male or female";
    // The garment table must be loaded before the clothes are checked, since the category counts
    // come from it.
    GarmentInfo::load();
    return clothesFault(record.value("clothes", Json()), gender.get<std::string>());
}

FriendHomeIsland::Readiness FriendHomeIsland::check(const Json& record,
                                                    const std::function<void(const Json& island)>& arrival) {
    // Must come before the island is asked for: it makes sure that the record is an object with an
    // id, which record["id"] on a const value relies on.
    if (auto fault = recordFault(record)) {
        std::cerr << "Friend " << friendName(record) << ": " << *fault << "; no visit\n";
        return Readiness::Refused;
    }
    const Json island = HomeIslandInfo::loadFriendHomeIsland(record["id"], arrival);
    // A null island means that it is still being fetched, not that it failed, so nothing is
    // printed.
    if (island.is_null()) return Readiness::Pending;
    if (auto fault = MapInfo::islandFault(island)) {
        std::cerr << "Friend " << friendName(record) << "'s island: " << *fault << "; no visit\n";
        return Readiness::Refused;
    }
    return Readiness::Ready;
}

std::shared_ptr<FriendHomeIsland> FriendHomeIsland::create(const Json& record,
                                                           std::function<void(const Json& island)> arrival) {
    if (check(record, arrival) != Readiness::Ready) return nullptr;
    const Json& id = record["id"];
    auto built = IsometricLevel::create("homeIsland", id, std::move(arrival));
    if (!built) return nullptr;
    // Logged only once the island stands, so pending and refused visits are not counted.
    platform::analytics::logEvent(LogTags::FriendVisitPrefix);

    auto visit = std::make_shared<FriendHomeIsland>();
    visit->level = built;
    auto avatar = std::make_shared<FriendAvatar>();
    avatar->actor = Actor::create(false, record["gender"].get<std::string>(),
                                  WearablesState::deserialize(record["clothes"]));
    avatar->actor->avatarController->faceScreen();
    // The avatar shares its actor's group, and this must be set before the cloud is hung on it.
    avatar->group = avatar->actor->group;
    avatar->bonusInfo = hangFriendBonusCloud(*avatar->group, id);
    avatar->id = 0;
    avatar->status = UsableObjectInfo::Status::Used;  // nothing to dig or clear
    avatar->x = FriendAvatar::kX;
    avatar->y = FriendAvatar::kY;
    avatar->size = avatar->width = avatar->height = 1;
    avatar->actor->setObjectPosition(FriendAvatar::kX, FriendAvatar::kY);
    // Rows follow x and columns follow y. These bounds and the size must be set before addSorted,
    // which needs them to find the avatar's place among the objects.
    avatar->startingRow = avatar->endingRow = FriendAvatar::kX;
    avatar->startingColumn = avatar->endingColumn = FriendAvatar::kY;
    built->objects.addSorted(avatar);
    // The object layer in list order puts the avatar's group at its sort index.
    built->resortObjects(false);
    // Done by hand because addSorted only changes the list; without it the avatar's subcell would
    // stay free to walk on.
    ObjectManipulationUtils::addObjectToPathfindingMap(*built, *avatar);
    avatar->actor->avatarController->setStandAnimation();
    visit->friendAvatar = avatar;

    for (const auto& member : built->objects.objects()) {
        auto* object = dynamic_cast<SceneObject*>(member.get());
        if (object && object->id == kMerchantId) {
            // The merchant is only made invisible: it stays in the object list and in the
            // pathfinding map.
            if (object->group) object->group->isVisible = false;
            break;
        }
    }
    return visit;
}

}  // namespace tindora
