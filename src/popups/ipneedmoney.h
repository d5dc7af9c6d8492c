// Not enough caps or starmoney: the guide tells where more comes from, the pop-up
// shows how much is missing, and its buttons lead to the bank and to the world map
// (caps) or to the earn-starmoney pop-up (starmoney).
#pragma once
#include <memory>
#include <string>

#include "popups/ippopup.h"
#include "toolkit/iwbuttons.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class NeedMoney {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/NeedMoney/";

    // For a money type ("Cap" or "Starmoney") and the amounts; any other type is taken
    // as caps.
    static std::shared_ptr<NeedMoney> create(const std::string& moneyType, double available, double needed);

    std::shared_ptr<PopupWithMessageAndButtons> window;
    std::shared_ptr<Popup> popup;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> missing;
    std::unique_ptr<NumberWithIcon> missingCounter;
    std::shared_ptr<platform::Group> buttons;
    std::unique_ptr<ButtonWithLabel> bankButton, otherButton;
    std::string moneyType;

  private:
    NeedMoney() = default;
};

}  // namespace tindora
