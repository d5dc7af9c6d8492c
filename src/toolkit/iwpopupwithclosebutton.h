// A message box with a header, a close icon and an exit widget along its bottom,
// and its one ready-made use: the shortage of starmoney (getMoreStarmoney), which
// shows what the player has and leads to the bank.
#pragma once
#include <memory>
#include <string>

#include "platform/display.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class PopupWithCloseButton {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popup/";

    // Centred on its own origin; the caller places and inserts `group`.
    PopupWithCloseButton(const platform::DisplayObjectPtr& exitWidget, const std::string& header);
    ~PopupWithCloseButton();
    PopupWithCloseButton(const PopupWithCloseButton&) = delete;
    PopupWithCloseButton& operator=(const PopupWithCloseButton&) = delete;

    // Removes the exit widget shown so far; the new one (none when null) sits at the bottom.
    void setExitWidget(const platform::DisplayObjectPtr& widget);
    // The widget, or without one the text, in place of the message shown so far.
    void setMessage(const platform::DisplayObjectPtr& widget, const std::string& text = {});
    void hide() { group->isVisible = false; }

    // The shared pop-up for a starmoney shortage, built at the first call and shown
    // again at every later one, on top of `root`: the player's starmoney, the cost
    // (or the given widget) and the way to the bank.
    static std::shared_ptr<PopupWithCloseButton> getMoreStarmoney(
        double available, double cost, const platform::DisplayObjectPtr& widget = {});

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Rect> backgroundLayer;
    std::shared_ptr<platform::Image> background;
    std::shared_ptr<platform::Text> header;
    std::shared_ptr<platform::Image> closeIcon;
    platform::DisplayObjectPtr exitWidget;
    platform::DisplayObjectPtr message;
};

}  // namespace tindora
