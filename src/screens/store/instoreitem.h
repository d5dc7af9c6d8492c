// A tile of the decoration store: the object's picture with its name, its price in
// caps or starmoney and the experience it brings. A tile above the player's level
// is dimmed, carries a slanted "lvl N+" badge and cannot be chosen.
#pragma once
#include <functional>
#include <memory>

#include "foundation/json.h"
#include "toolkit/iwbuttons.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class StoreItem {
  public:
    static inline const std::string folder = "zzResources/Interface/Store/";
    using SelectHandler = std::function<void(const Json& record)>;

    StoreItem(const Json& record, SelectHandler selectHandler, int playerLevel);
    StoreItem(const StoreItem&) = delete;
    StoreItem& operator=(const StoreItem&) = delete;

    bool locked() const { return static_cast<bool>(lockBadge); }

    JsonValue record;
    std::shared_ptr<ButtonWithFrameAndTwoWidgets> button;
    std::shared_ptr<platform::Group> group;
    platform::DisplayObjectPtr background;
    std::shared_ptr<NumberWithIcon> price, experience;
    std::shared_ptr<platform::Rect> lockCover;
    std::shared_ptr<NumberWithIcon> lockBadge;

  private:
    SelectHandler selectHandler_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
