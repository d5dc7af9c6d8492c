// The one-time explanation of a damaged tool: it costs more energy, and the
// inventory repairs it (its button opens the inventory's tools).
#pragma once
#include <memory>
#include <string>

#include "popups/ippopup.h"

namespace tindora {

class ToolStatusTutorial {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/ToolStatusTutorial/";
    static std::shared_ptr<ToolStatusTutorial> create(const std::string& toolId);

    std::shared_ptr<PopupWithMessageAndButtons> window;
    std::shared_ptr<Popup> popup;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> inventoryButton;

  private:
    ToolStatusTutorial() = default;
};

}  // namespace tindora
