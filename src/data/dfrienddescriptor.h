// A placeholder friend record; nothing in the game constructs one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/json.h"
#include "platform/display.h"

namespace tindora {

struct FriendDescriptor {
    JsonValue id;
    std::string name;
    double xp = 0;
    int level = 5;
    int money = 200;
    std::string avatar = "zzResources/Interface/Icons/Friends.png";
    std::vector<int> clothes{1, 2, 3};
    std::vector<int> availables{1, 0};

    static FriendDescriptor create(const Json& id, const std::string& name, double experience);
    // A 50 x 50 rectangle of (0, 30, 90) at alpha 70 of 255.
    std::shared_ptr<platform::Rect> getAvatar() const;
    int getBonusEnergy() const { return 10; }
    bool isAsleep() const;  // even odds
    Json makePackable() const;
};

}  // namespace tindora
