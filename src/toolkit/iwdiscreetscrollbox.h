// The pager: one page at a time, pages side by side one page width apart. A drag
// moves them with the finger (half as far past either end); the release snaps to
// a whole page, a quick flick counting towards the next one.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/touch.h"
#include "toolkit/iorientationmanager.h"
#include "toolkit/iwscrollbox.h"

namespace tindora {

class DiscreetScrollBox : public OrientationComponent,
                          public std::enable_shared_from_this<DiscreetScrollBox> {
  public:
    static constexpr double kSnapMs = 750;
    static constexpr double kFlickMemoryMs = 100;  // an older move counts as no speed

    using MovementHandler = std::function<void()>;
    using PositionHandler = std::function<void(std::optional<int> start, std::optional<int> target)>;

    // Registers with the orientation manager and follows drags over the whole
    // screen while it lives.
    static std::shared_ptr<DiscreetScrollBox> create(const std::string& backgroundPicture);
    ~DiscreetScrollBox() override;

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background;
    std::shared_ptr<platform::Group> contentGroupOffsetGroup;
    std::shared_ptr<platform::Group> contentGroup;
    double itemWidth = 0;
    double position = 1;  // the page shown, from 1; between pages while moving
    int itemCount = 1;
    std::vector<ScrollBoxItem> contents;
    double lastX = 0;
    std::optional<ScrollBoxItem> lastItem;
    std::optional<int> itemNumber, startPosition, endPosition;
    std::optional<double> curScrollSpeed;
    bool began = false;

    void setItems(std::vector<ScrollBoxItem> pages);
    void addItem(ScrollBoxItem page);
    void removeLastItem();
    void setPage(double n) { setPosition(n); }
    void setPosition(double n);
    void updatePosition();
    void changePosition(double change);
    void scroll(double dx, double dy, double dt);
    void snapToDiscreetPosition(std::optional<int> page = std::nullopt);
    void previous();
    void next();
    bool snapping() const;

    void addMovementStartHandler(MovementHandler h) { movementStartHandlers_.push_back(std::move(h)); }
    void addMovementEndHandler(MovementHandler h) { movementEndHandlers_.push_back(std::move(h)); }
    void addPositionChangeStartHandler(PositionHandler h) {
        positionChangeStartHandlers_.push_back(std::move(h));
    }
    void addPositionChangeEndHandler(PositionHandler h) {
        positionChangeEndHandlers_.push_back(std::move(h));
    }
    void notifyMovementStart();
    void notifyMovementEnd();

    // For every pager: horizontal drags move the pages, or vertical ones.
    void setPortraitLayout() override;
    void setLandscapeLayout() override;

  private:
    DiscreetScrollBox() = default;
    void build(const std::string& backgroundPicture);
    bool press(platform::TouchEvent& e);
    bool onScreen(platform::TouchEvent& e);
    void dragTo(const platform::TouchEvent& e);
    void release();
    void endDragOf(const platform::TouchEvent& e);
    void park(const ScrollBoxItem& page);

    std::optional<platform::Point> last_;
    std::optional<std::uint64_t> lastTouchEventId_;
    platform::TweenId curSnappingTransition_ = 0;
    platform::ListenerId screenListener_ = 0;
    platform::input::TouchObserverId touchObserver_ = 0;
    std::vector<MovementHandler> movementStartHandlers_, movementEndHandlers_;
    std::vector<PositionHandler> positionChangeStartHandlers_, positionChangeEndHandlers_;
};

}  // namespace tindora
