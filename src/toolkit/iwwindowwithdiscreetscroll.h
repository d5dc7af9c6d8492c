// A pager in a closeable window: the window's frame around the page area, a page
// counter at the bottom, previous and next arrows at the sides, and a lock over
// the next arrow on the last page. The friends map and the world map are built on it.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwdiscreetscrollbox.h"

namespace tindora {

class WindowWithDiscreetScroll {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Windows/";

    // `icon` is a picture path (or empty), `header` the header's text (or none).
    static std::shared_ptr<WindowWithDiscreetScroll> create(const std::string& icon = {},
                                                            std::optional<std::string> header = std::nullopt);

    std::shared_ptr<CloseableWindow> window;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<DiscreetScrollBox> items;
    std::shared_ptr<platform::Group> counter;
    std::shared_ptr<platform::Text> counterText;
    std::shared_ptr<platform::Image> lock;
    std::shared_ptr<platform::Image> previousArrow, nextArrow;
    std::optional<int> totalItems;
    int curPos = 1;

    void setItems(std::vector<ScrollBoxItem> pages);
    void addItem(ScrollBoxItem page);
    void removeLastItem();
    // The page area screens build their pages for.
    static std::pair<double, double> getScrollAreaSize() { return {300, 200}; }

  private:
    WindowWithDiscreetScroll() = default;
    void build(const std::string& icon, std::optional<std::string> header);
    void showCounter(int page, int total);
    int counterPage_ = 1, counterTotal_ = 1;
};

}  // namespace tindora
