// The avatar cannot get to the place the player touched: a short silent pop-up
// (the error handler plays the "can't pass" sound itself).
#pragma once
#include <memory>

#include "popups/ippopup.h"

namespace tindora {

class UnreachableArea {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/UnreachableArea/";
    static std::shared_ptr<UnreachableArea> create();

    std::shared_ptr<Popup> popup;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> text;

  private:
    UnreachableArea() = default;
};

}  // namespace tindora
