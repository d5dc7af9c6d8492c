// The frame around the web pop-up: a window picture and a close button, built once
// on top of the display and hidden between pages.
#pragma once
#include <memory>
#include <string>

#include "foundation/devent.h"
#include "platform/display.h"
#include "platform/webpopup.h"

namespace tindora {

class CloseableWebPopup {
  public:
    static constexpr double kDefaultMargin = 10;

    // Shows a page (the one instance, built at the first call). The cancel handler
    // runs when the player closes the page with the close button.
    static CloseableWebPopup& newPopup(const std::string& url, platform::webpopup::AddressListener listener,
                                       double horizontalMargin = kDefaultMargin,
                                       double verticalMargin = kDefaultMargin, Callback cancelHandler = {});
    // Closes the instance, when there is one.
    static void closeCurWindow();

    void show(const std::string& url, platform::webpopup::AddressListener listener,
              double horizontalMargin = kDefaultMargin, double verticalMargin = kDefaultMargin);
    void close();

    std::shared_ptr<platform::Group> frame;
    std::shared_ptr<platform::Image> closeButton;
    Callback cancelHandler;

  private:
    void build();
};

}  // namespace tindora
