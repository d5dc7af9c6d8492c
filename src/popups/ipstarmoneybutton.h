// The "Buy for" price button of the shortage pop-ups: a button picture, the label
// and the starmoney price beside its icon. It has no handler of its own; the pop-up
// that shows it attaches one.
#pragma once
#include <memory>
#include <optional>

#include "platform/display.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class StarmoneyButton {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/";

    // The background defaults to the pop-ups' "Button.png".
    explicit StarmoneyButton(double price, const std::optional<IconSource>& background = std::nullopt);

    std::shared_ptr<platform::Group> group;
    platform::DisplayObjectPtr background;
    std::shared_ptr<platform::Text> label;
    std::unique_ptr<NumberWithIcon> price;
};

}  // namespace tindora
