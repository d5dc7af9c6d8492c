// A row of tabs of which exactly one is selected, and the row that sits over a
// scroll box (the starmoney store). With shared groups, every tab puts its active
// picture into one group of the owner and its inactive picture into another, so the
// owner can layer the active tabs over its content frame and the inactive ones under it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "toolkit/iwscrollbox.h"

namespace tindora {

struct TabSpec {
    std::string inactiveImageLoc;
    std::string activeImageLoc;
    struct Icons {
        std::string active, inactive;
    };
    std::optional<Icons> icons{};
    std::optional<std::string> label{};
};

struct TabGroups {
    std::shared_ptr<platform::Group> activeGroup, inactiveGroup;
};

class Tab {
  public:
    static constexpr double kLabelSize = 24;
    using SelectHandler = std::function<void(int index)>;

    Tab(const TabSpec& spec, std::optional<TabGroups> shared, int index, SelectHandler selectHandler = {});
    Tab(const Tab&) = delete;
    Tab& operator=(const Tab&) = delete;

    // What a release does: nothing while disabled, else shows the tab active and
    // calls the select handler with the index.
    void select();
    void setActive(bool flag);
    void setSelectHandler(SelectHandler handler) { selectHandler = std::move(handler); }
    void setPos(double x, double y);
    void setX(double x);
    double getWidth() const;
    void setIcon(const std::string& activePicture, std::optional<std::string> inactivePicture = {});
    void setLabel(const std::string& text);
    // Hides a tab of shared groups for good; the row keeps its gap.
    void disable();

    int index;
    SelectHandler selectHandler;
    std::shared_ptr<platform::Group> active, inactive;
    std::shared_ptr<platform::Group> group;  // only without shared groups
    bool disabled = false;

  private:
    std::shared_ptr<platform::Image> activeImage_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();  // releases after the tab is gone do nothing
};

class TabPane {
  public:
    static constexpr double kOverlap = 1.7;

    explicit TabPane(const std::vector<TabSpec>& specs, std::optional<TabGroups> shared = {});
    TabPane(const TabPane&) = delete;
    TabPane& operator=(const TabPane&) = delete;
    void setTabSelectHandler(std::function<void(int)> handler) { tabSelectHandler = std::move(handler); }
    void select(int index);

    std::vector<std::shared_ptr<Tab>> tabs;
    int curSelectedIndex = 0;
    std::shared_ptr<Tab> curTab;
    std::function<void(int)> tabSelectHandler;
    std::shared_ptr<platform::Group> group;
};

// The tab row over a scroll box. The scroller's group and its scroll bar are not in
// `group`: the owner inserts them where it wants them (setPos places them in the
// coordinates of the pane's parent).
class TabPaneWithScrollableContents {
  public:
    struct ScrollSpec {
        std::string bg;
        std::optional<double> scrollMeterYOffset{};
    };
    TabPaneWithScrollableContents(const std::vector<TabSpec>& specs, std::optional<TabGroups> shared,
                                  ScrollSpec scrollSpec);
    void setPos(double x, double y);
    void setTabSelectHandler(std::function<void(int)> handler) {
        tabs->setTabSelectHandler(std::move(handler));
    }

    std::shared_ptr<TabPane> tabs;
    ScrollSpec scrollSpec;
    std::shared_ptr<ScrollBox> scroller;
    std::shared_ptr<platform::Group> group;
};

}  // namespace tindora
