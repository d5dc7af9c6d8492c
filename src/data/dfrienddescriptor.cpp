/*
 * Builds a friend record from an id, a name and an experience value, leaves the other fields at
 * their defaults, and packs it into JSON.
 */
#include "data/dfrienddescriptor.h"

#include <nlohmann/json.hpp>

#include "foundation/urandom.h"

namespace tindora {

FriendDescriptor FriendDescriptor::create(const Json& id, const std::string& name, double experience) {
    FriendDescriptor f;
    f.id = id;
    f.name = name;
    f.xp = experience;
    return f;
}

std::shared_ptr<platform::Rect> FriendDescriptor::getAvatar() const {
    auto rect = platform::display::newRect(0, 0, 50, 50);
    rect->setFillColor(0, 30, 90, 70);
    return rect;
}

// Drawn anew at each call, so two calls on one friend can disagree.
bool FriendDescriptor::isAsleep() const { return Random::range(0, 1) == 1; }

// The level is not packed, and xp goes out as "experience".
Json FriendDescriptor::makePackable() const {
    return {{"id", id},         {"money", money},     {"experience", xp},        {"name", name},
            {"avatar", avatar}, {"clothes", clothes}, {"availables", availables}};
}

}  // namespace tindora
