// The waiting panel shown while a request to the game server is in flight: a
// picture that says what is happening, a spinner and a close icon with which the
// player stops waiting, which marks the request as timed out.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"

namespace tindora {

// The account services' table of requests in flight, by request id.
struct RequestEntry {
    bool timedOut = false;
};
using RequestTable = std::map<int, RequestEntry>;

class ResponsePendingDialogue {
  public:
    static ResponsePendingDialogue& instance();
    // Idempotent: builds the panel, hidden.
    static void load();

    // Shows the panel for a request, with the named picture ("Synchronizing" when
    // none is given), on top of `parent` when one is given.
    static void open(std::shared_ptr<RequestTable> timeouts, int requestId,
                     const std::optional<std::string>& panelName = std::nullopt,
                     platform::Group* parent = nullptr);
    static void close();

    void show();
    void hide();
    void setPanel(const std::string& name);

    std::shared_ptr<platform::Group> group;
    std::map<std::string, std::shared_ptr<platform::Image>> pendingPanels;
    std::shared_ptr<RequestTable> timeouts;
    int requestId = 0;
    std::string currentPanel;
    std::shared_ptr<platform::Image> closeIcon;
    std::shared_ptr<platform::DisplayObject> spinner;

  private:
    void build();
};

}  // namespace tindora
