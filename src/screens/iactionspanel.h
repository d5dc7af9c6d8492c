// The columns of input-mode icons under the profile panel: a tap on an icon fires
// "input" with its mode, and every "input", whoever fired it, moves the highlight
// behind the icon of that mode. The home island's panel adds the buy slot, which
// shows the decoration picked in the store for placing.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/dsubscription.h"
#include "platform/display.h"

namespace tindora {

class ActionsPanel {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/InputHelpers/";
    static constexpr double kIconGap = 15;
    static constexpr double kBuySlotSize = 40;
    static constexpr const char* kBuy = "buy";

    // Modes with their pictures, laid out from the top in this order.
    using Icons = std::vector<std::pair<std::string, std::string>>;
    static std::unique_ptr<ActionsPanel> create(const Icons& icons);
    static std::unique_ptr<ActionsPanel> newHomeIslandPanel(const Icons& icons);
    static std::unique_ptr<ActionsPanel> newFriendHomeIslandPanel(const Icons& icons) {
        return create(icons);
    }
    ~ActionsPanel();
    ActionsPanel(const ActionsPanel&) = delete;
    ActionsPanel& operator=(const ActionsPanel&) = delete;

    // Moves the highlight into the group of the mode, when the panel has one.
    void iconHighlightSwitcher(const std::string& mode);
    // The mode whose group holds the highlight.
    std::string highlighted() const;
    // The picture the buy slot shows, or nothing.
    std::shared_ptr<platform::Image> curItemPlacementIcon() const { return curItemPlacementIcon_; }
    void removeItemPlacementIcon();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> selectedActionBackground;
    std::vector<std::shared_ptr<platform::Group>> icons;
    std::map<std::string, std::shared_ptr<platform::Group>> iconGroupsByInputType;

  private:
    ActionsPanel() = default;
    void build(const Icons& icons);
    void addBuySlot();

    bool home_ = false;
    std::shared_ptr<platform::Image> curItemPlacementIcon_;
    Subscriptions listeners_;
};

}  // namespace tindora
