// The question before an island is replayed: the gods restore it unexplored, for
// the price on the "Replay" button. Its caller shows it at once on top of
// everything, without the manager's slide-in and sound.
#pragma once
#include <functional>
#include <memory>

#include "popups/ippopup.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class ConfirmReplay {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/ConfirmReplay/";

    // "Replay" closes the pop-up, then runs `confirm`.
    static std::shared_ptr<ConfirmReplay> create(double cost, std::function<void()> confirm);
    // Builds it and puts it on top of the display at the content area's centre.
    static std::shared_ptr<ConfirmReplay> show(double cost, std::function<void()> confirm);

    std::shared_ptr<PopupWithMessageAndButtons> window;
    std::shared_ptr<Popup> popup;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> replayButton;
    std::unique_ptr<NumberWithIcon> price;
    std::function<void()> confirm;

  private:
    ConfirmReplay() = default;
};

}  // namespace tindora
